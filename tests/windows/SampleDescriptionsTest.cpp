// The sample data set's description texts: every ship, submarine, aircraft,
// weapon, sensor and facility record of the sample database finds its own
// text in the resource files, at its text number.
#include <gtest/gtest.h>

#include <string>

#include "annex/AnnexTables.h"
#include "support/ViewerSampleDatabase.h"

namespace {

template <class T>
int32_t TextNumber(const T& record)
{
    return record.GetTextResource();
}
int32_t TextNumber(const SensorAnnex& sensor)
{
    return SENSOR_TEXT_BASE + sensor.textNumber;
}

class SampleDescriptions : public ViewerSampleDatabase {
protected:
    template <class T>
    void ExpectEveryText(const AnnexTable<T>* table)
    {
        ASSERT_NE(table, nullptr);
        ASSERT_NE(table->First(), nullptr);
        for (const T* r = table->First(); r != nullptr; r = r->GetNext()) {
            EXPECT_GT(Resource(TextNumber(*r)).size(), 20u) << std::hex << TextNumber(*r);
        }
    }
};

TEST_F(SampleDescriptions, EveryRecordFindsItsText)
{
    const AnnexTables& tables = Annex::Tables();
    ExpectEveryText(tables.Ships());
    ExpectEveryText(tables.Subs());
    ExpectEveryText(tables.Planes());
    ExpectEveryText(tables.Weapons());
    ExpectEveryText(tables.Sensors());
    ExpectEveryText(tables.Facilities());
}

}  // namespace
