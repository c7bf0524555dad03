// SensorRoleCallsTest.cpp: a contact's sensor lines take the sensor's name
// and role word through the installed lookups.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engagement/Contact.h"
#include "engagement/EngagementCalls.h"

namespace {

// Fake name and role lookups that know only sensors 5 and 7 replace the installed ones, so the
// text a contact builds from its sensor sets can be compared whole, unknown sensor included.
bool FakeName(uint16_t sensorID, char* name)
{
    if (sensorID != 5 && sensorID != 7) {
        name[0] = '\0';
        return false;
    }
    // No length comes in, so the caller's buffer must hold 32 bytes: 31 letters and the
    // terminator.
    std::strcpy(name, sensorID == 5 ? "Halvard" : "Ostmark Array Thirty-One Letter");
    return true;
}

bool FakeRole(uint16_t sensorID, char* buffer, uint16_t length)
{
    if (sensorID != 5 && sensorID != 7) {
        buffer[0] = '\0';
        return false;
    }
    // strncpy leaves no terminator when the word fills the buffer, hence the forced last byte;
    // length must be at least 1.
    std::strncpy(buffer, sensorID == 5 ? "Fire Control" : "Surface Search", length);
    buffer[length - 1] = '\0';
    return true;
}

TEST(SensorRoleCalls, ContactSensorLinesUseTheInstalledNameAndRole)
{
    // Changing a copy of the current table keeps its other calls as they were.
    EngagementCalls roles = EngagementCallsSeam().Get();
    roles.findRecordName = &FakeName;
    roles.getSensorRoleText = &FakeRole;
    const Seam<EngagementCalls>::Override installed(EngagementCallsSeam(), roles);
    Contact contact;
    contact.sensorsEver.Insert(new IDNode(5));
    // Both lookups refuse 6, so its line is expected blank but still padded to 32 + 12 columns.
    contact.sensorsEver.Insert(new IDNode(6));
    contact.sensorsEver.Insert(new IDNode(7));
    // Only 5 is also in the latest set, which gives its line alone the leading asterisk.
    contact.sensorsLatest.Insert(new IDNode(5));
    char text[200];
    contact.GetSensorText(text, sizeof text);
    // A role word longer than its 12 columns, and a name of 31 letters, show
    // whole.
    const std::string expected = "*" + std::string("Halvard") + std::string(25, ' ') + "Fire Control\n" + " " +
                                 std::string(32 + 12, ' ') + "\n" + " " + "Ostmark Array Thirty-One Letter" + " " +
                                 "Surface Search\n";
    EXPECT_EQ(std::string(text), expected);
}

}  // namespace
