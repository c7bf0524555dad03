// SignatureRecord.cpp: setting and folding the band levels of a signature
// record, and its saved form.
#include "annex/SignatureRecord.h"

#include <bit>
#include <cstdint>
#include <istream>
#include <ostream>

#include "core/ErrorReport.h"
#include "core/StreamFields.h"

void SignatureRecord::SetBandLevel(uint32_t bands, int16_t level)
{
    bands &= BAND_BITS;
    if (level <= ABSENT_LEVEL)
        mask_ &= ~bands;
    else
        mask_ |= bands;
    for (int band = 0; bands != 0; ++band, bands >>= 1) {
        if ((bands & 1) != 0)
            levels_[band] = level;
    }
}

void SignatureRecord::RaiseBandLevels(uint32_t bands, int16_t* out, int16_t offset) const
{
    if (out == nullptr) {
        FatalError("SignatureRecord::RaiseBandLevels: out is NULL");
        return;
    }
    // Straight from one band named to the next, from band 0 up: a radar's
    // test folds each of its owner's jamming records over the few bands it
    // searches.
    for (uint32_t common = bands & mask_ & BAND_BITS; common != 0; common &= common - 1) {
        const int band = std::countr_zero(common);
        const int32_t candidate = int32_t{levels_[band]} + offset;
        if (candidate > out[band])
            out[band] = static_cast<int16_t>(candidate > INT16_MAX ? INT16_MAX : candidate);
    }
}

int16_t SignatureRecord::GetBandLevel(int band) const
{
    return band >= 0 && band < BAND_COUNT ? levels_[band] : 0;
}

void SignatureRecord::Save(std::ostream& out) const
{
    SaveKey(out);
    for (const int16_t level : levels_)
        SaveField(out, level);
    SaveField(out, mask_);
}

bool SignatureRecord::Load(std::istream& in)
{
    // Read into locals, so that a record cut short changes nothing here.
    uint16_t key = 0;
    int16_t levels[BAND_COUNT] = {};
    uint32_t mask = 0;
    LoadField(in, key);
    for (int16_t& level : levels)
        LoadField(in, level);
    LoadField(in, mask);
    if (!in)
        return false;
    SetKey(key);
    for (int band = 0; band < BAND_COUNT; ++band)
        levels_[band] = levels[band];
    mask_ = mask & BAND_BITS;
    direction_ = 0;   // not saved: the next detection scan sets it again
    return true;
}

// ---------------------------------------------------------------------------
// SignatureList

void SignatureList::Insert(SignatureRecord* element)
{
    if (element == nullptr || element->GetParent() != nullptr || element->GetLeft() != nullptr
        || element->GetRight() != nullptr || element == Root()) {
        // Refused by the tree, which reports it; the index stays as it is.
        TreeListOf<SignatureRecord>::Insert(element);
        return;
    }
    TreeListOf<SignatureRecord>::Insert(element);
    if (!indexed_)
        return;
    const uint16_t key = element->GetKey();
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
    if (at != keys_.end() && *at == key) {
        DropIndex();
        return;
    }
    const auto place = at - keys_.begin();
    keys_.insert(at, key);
    records_.insert(records_.begin() + place, element);
}

void SignatureList::Remove(SignatureRecord* element)
{
    if (element == nullptr)
        return;
    const bool wasListed = First() != nullptr;
    TreeListOf<SignatureRecord>::Remove(element);
    if (!indexed_) {
        // Emptied, the list holds no equal keys any more.
        if (wasListed && First() == nullptr) {
            indexed_ = true;
            Reindex();
        }
        return;
    }
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), element->GetKey());
    const auto place = at - keys_.begin();
    if (at != keys_.end() && records_[static_cast<size_t>(place)] == element) {
        keys_.erase(at);
        records_.erase(records_.begin() + place);
    }
}

void SignatureList::DeleteAll()
{
    TreeListOf<SignatureRecord>::DeleteAll();
    keys_.clear();
    records_.clear();
    indexed_ = true;
}

bool SignatureList::Load(std::istream& in)
{
    const bool good = SavedTreeListOf<SignatureRecord>::Load(in);
    Reindex();
    return good;
}

bool SignatureList::LoadMatching(std::istream& in, const TreeList* reference, LoadCallback callback)
{
    const bool good = SavedTreeListOf<SignatureRecord>::LoadMatching(in, reference, callback);
    Reindex();
    return good;
}

void SignatureList::Reindex()
{
    keys_.clear();
    records_.clear();
    indexed_ = true;
    for (SignatureRecord* record = First(); record != nullptr; record = record->GetNext()) {
        if (!keys_.empty() && keys_.back() == record->GetKey()) {
            DropIndex();
            return;
        }
        keys_.push_back(record->GetKey());
        records_.push_back(record);
    }
}

void SignatureList::DropIndex()
{
    keys_.clear();
    records_.clear();
    indexed_ = false;
}
