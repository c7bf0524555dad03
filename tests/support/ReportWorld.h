// ReportWorld.h: a test fixture for the database reports: the scenario's
// annex tables created empty for the test to fill, the viewer's tables read
// from the sample database, and a resource loader over description texts
// the test gives (file ID, text number, text).
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "annex/AnnexTables.h"
#include "annex/TempAnnex.h"
#include "core/ConfigurationFileIO.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "support/ResourceFolder.h"
#include "support/TempTree.h"
#include "windows/DatabaseReport.h"

struct ReportText {
    uint16_t fileID;
    uint16_t number;
    std::string text;
};

class ReportWorld {
public:
    explicit ReportWorld(const std::vector<ReportText>& texts = {})
    {
        previousAnnexDir_ = Annex::GetAnnexDir();
        Annex::SetAnnexDir(std::string(TESSARN_DATA_DIR) + "/ANNEX/");
        Annex::Tables().Create();
        FreeTempAnnex();
        gRecordFromFiles = false;

        // One resource file per file ID; a folder holds at least one file.
        std::vector<ResourceWriter> files;
        for (const ReportText& t : texts) {
            ResourceWriter* file = nullptr;
            for (ResourceWriter& f : files)
                if (f.GetFileID() == t.fileID)
                    file = &f;
            if (file == nullptr)
                file = &files.emplace_back(t.fileID);
            file->AddText(t.number, t.text);
        }
        if (files.empty())
            files.emplace_back(0x7F).AddText(0, "");
        tree.Folder("RES");
        for (const ResourceWriter& f : files)
            f.WriteFile(tree.root + "/RES/T" + std::to_string(f.GetFileID()) + ".RES");
        loader_ = InstallResourceLoader(tree);
    }
    ~ReportWorld()
    {
        TheResourceLoader = nullptr;
        loader_.reset();
        Annex::Tables().Delete();
        FreeTempAnnex();
        Annex::SetAnnexDir(previousAnnexDir_);
        gRecordFromFiles = false;
    }
    ReportWorld(const ReportWorld&) = delete;
    ReportWorld& operator=(const ReportWorld&) = delete;

    // A new record of that id in a scenario table.
    template <class T>
    T& Add(AnnexTable<T>* table, uint16_t id)
    {
        T* const record = new T(id);
        table->Insert(record);
        return *record;
    }

    AnnexTables& Tables() const { return Annex::Tables(); }

    TempTree tree;

private:
    std::string previousAnnexDir_;
    std::unique_ptr<ResourceLoader> loader_;
};

// Runs a report at every buffer length from 0 to one past the whole text,
// each time into a heap buffer of exactly that length (so a write past it is
// caught by the address checker), and answers the lengths whose text was not
// the whole text's first length - 1 characters.
template <class Report>
std::vector<int> LengthsNotCut(Report report, const std::string& whole)
{
    std::vector<int> wrong;
    for (size_t length = 0; length <= whole.size() + 1; ++length) {
        std::unique_ptr<char[]> buffer(new char[length]);
        report(buffer.get(), static_cast<uint16_t>(length));
        if (length == 0)
            continue;
        const std::string text(buffer.get(), strnlen(buffer.get(), length));
        if (text.size() >= length || text != whole.substr(0, length - 1))
            wrong.push_back(static_cast<int>(length));
    }
    return wrong;
}
