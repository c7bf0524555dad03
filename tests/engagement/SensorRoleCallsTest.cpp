// SensorRoleCallsTest.cpp: a contact's sensor lines take the sensor's name
// and role word through the installed lookups.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engagement/Contact.h"
#include "engagement/SensorRoleCalls.h"

namespace {

bool FakeName(uint16_t sensorID, char* name)
{
    if (sensorID != 5) {
        name[0] = '\0';
        return false;
    }
    std::strcpy(name, "Halvard");
    return true;
}

bool FakeRole(uint16_t sensorID, char* buffer, uint16_t length)
{
    if (sensorID != 5) {
        buffer[0] = '\0';
        return false;
    }
    std::strncpy(buffer, "Fire Control", length);
    buffer[length - 1] = '\0';
    return true;
}

TEST(SensorRoleCalls, ContactSensorLinesUseTheInstalledNameAndRole)
{
    const SensorRoleCalls previous = SetSensorRoleCalls({&FakeName, &FakeRole});
    Contact contact;
    contact.sensorsEver.Insert(new IDNode(5));
    contact.sensorsEver.Insert(new IDNode(6));
    contact.sensorsLatest.Insert(new IDNode(5));
    char text[200];
    contact.GetSensorText(text, sizeof text);
    const std::string expected = "*" + std::string("Halvard") + std::string(25, ' ') + "Fire Control\n" + " " +
                                 std::string(32 + 12, ' ') + "\n";
    EXPECT_EQ(std::string(text), expected);
    SetSensorRoleCalls(previous);
}

}  // namespace
