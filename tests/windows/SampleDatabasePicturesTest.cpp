// SampleDatabasePicturesTest.cpp: the sample data set as the database
// viewer's "Picture" uses it: every ship and submarine class has a picture
// number, and every picture number of a ship, submarine or aircraft class
// finds a PCX picture in the program's palette that the picture window
// shows; the viewer's book topic opens a page of the reference book of its
// own.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "annex/AnnexTables.h"
#include "annex/TempAnnex.h"
#include "support/MemoryScreen.h"
#include "support/ReportCapture.h"
#include "support/ViewerSampleDatabase.h"
#include "support/WindowSession.h"
#include "windows/DatabasePictureWindow.h"
#include "windows/GameBook.h"
#include "windows/Interface.h"
#include "windows/PcxPicture.h"
#include "windows/RecordLookup.h"

namespace {

class SamplePictures : public ViewerSampleDatabase {
protected:
    // Each class of the table with a picture number: the picture loads, in
    // the program's palette (the start-up palette), and the picture window
    // shows it without an error. With everyClass, a class without a number
    // fails: "Picture" would show it nothing. (An aircraft's number is its
    // launch and landing animation's too, so aircraft may have none.)
    template <typename Record>
    void CheckEvery(const AnnexTable<Record>* table, char letter, bool everyClass, int32_t& pictures)
    {
        std::array<uint8_t, 1024> programPalette{};
        ASSERT_TRUE(LoadStartupPalette(programPalette));
        ASSERT_NE(table, nullptr);
        for (const Record* record = table->First(); record != nullptr; record = record->GetNext()) {
            SCOPED_TRACE(std::string(1, letter) + " " + std::to_string(record->GetKey()));
            EXPECT_TRUE(!everyClass || record->pictureNumber != 0);
            if (record->pictureNumber == 0)
                continue;
            const int32_t resource = GetPlatformPictureResource(letter, record->GetKey());
            ASSERT_NE(resource & 0xFFFF, 0);
            PcxPicture picture;
            picture.Load(resource, 0);
            EXPECT_EQ(picture.status, PCX_LOADED);
            EXPECT_EQ(picture.palette, programPalette);
            ReportCapture reports;
            DatabasePictureWindow window(resource - 1, "Database Picture");
            EXPECT_TRUE(window.PictureLoaded());
            EXPECT_TRUE(reports.errors.empty());
            // Shown whole on the smallest screen.
            EXPECT_GE(window.givenRect.left, 0);
            EXPECT_LT(window.givenRect.right, 640);
            EXPECT_LT(window.givenRect.bottom, 480);
            ++pictures;
        }
    }
};

}  // namespace

TEST_F(SamplePictures, EveryShipAndSubmarineHasAPictureAndEveryNumberFindsIt)
{
    MemoryScreen memory;   // the graphics library, for the pictures' bitmaps
    WindowSession session;
    const AnnexTables& tables = Annex::Tables();
    int32_t pictures = 0;
    // The ship classes but the carriers and the cruisers had none.
    CheckEvery(tables.Ships(), 'S', true, pictures);
    CheckEvery(tables.Subs(), 'U', true, pictures);
    CheckEvery(tables.Planes(), 'P', false, pictures);
    EXPECT_GT(pictures, 30);
}

TEST_F(SamplePictures, TheViewersTopicOpensItsOwnPage)
{
    WindowSession session;
    const std::string topic = Resource(DATABASE_VIEWER_BOOK_TOPIC_TEXT);
    ASSERT_FALSE(topic.empty());
    GameBook* const book = OpenBook(REFERENCE_BOOK, topic.c_str());
    ASSERT_NE(book, nullptr);
    EXPECT_NE(book->CurrentPage(), GameBook::NO_ENTRY_PAGE);
    EXPECT_NE(book->CurrentPage(), GameBook::INDEX_PAGE);
    EXPECT_EQ(std::string(book->TitleOf(book->CurrentPage())), topic);
    session.desktop.Remove(book);
    delete book;
}
