/*
 * Keeps a station's portions twice, in a deque for play and as inventory records for saving. Add
 * creates the record before touching the deque, Advance counts down and then delivers from the
 * front, and GiveBack returns the items instead. WriteTimes copies the shared countdown into the
 * records after each change, which is what lets Restore rebuild the queue.
 */
#include "Scripts/activities/CookingQueue.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Inventory/InventorySystem.h"
#include "Scripts/Constants.h"
#include "Scripts/inventory/ItemRecords.h"
#include "Scripts/inventory/ItemTransfer.h"

namespace {

using Names = Constants::ItemMutableNames;
constexpr const char* Kind = Constants::ItemRecordKinds::Cooking;

engine::InventorySystem& Inventory() { return engine::InventorySystem::Instance(); }

}  // namespace

CookingQueue::CookingQueue(std::string station, double cap) : _station(std::move(station)), _cap(cap) {}

void CookingQueue::Restore() {
    _portions.clear();
    _remaining = 0;
    _total = 0;
    std::vector<engine::ItemPtr> records;
    ItemRecords::List(Inventory(), Kind, records);
    bool first = true;
    for (const engine::ItemPtr& record : records) {
        // Records of all stations share one kind, so the station text picks out this one's.
        if (record->GetText(Names::Station).value_or("") != _station) continue;
        std::string source = "queued portion " + record->Id();
        auto items = ItemCountList::Parse(record->GetText(Names::UsingItems).value_or(""), source);
        std::string output = record->GetText(Names::Output).value_or("");
        std::int64_t quantity = record->GetInteger(Names::Quantity).value_or(0);
        // The range check comes before the narrowing to int, which could otherwise change the
        // quantity.
        if (!items || output.empty() || quantity < 1 || quantity > INT32_MAX) {
            engine::Log::Error(source + " at " + _station + " cannot be read; it stays as it was");
            continue;
        }
        Process process{*items, output, static_cast<int>(quantity),
                        static_cast<float>(record->GetNumber(Names::ProcessTime).value_or(0))};
        // WriteTimes gives the station's records the same times, so the first readable one is
        // enough.
        if (first) {
            _remaining = record->GetNumber(Names::Remaining).value_or(0);
            _total = record->GetNumber(Names::Total).value_or(0);
            first = false;
        }
        _portions.push_back({std::move(process), record});
    }
}

bool CookingQueue::Add(Process process) {
    double time = std::max(0.0, static_cast<double>(process.ProcessTime));
    // Remaining and total are capped separately: with a cap of 60, 20 left of 55 and a portion of
    // 30 give 50 left of 60.
    double remaining = std::min(_remaining + time, _cap);
    double total = std::min(_total + time, _cap);
    engine::PropertyMap initial;
    initial.Set(Names::Station, _station);
    initial.Set(Names::UsingItems, ItemCountList::Format(process.UsingItems));
    initial.Set(Names::Output, process.Output);
    initial.Set(Names::Quantity, static_cast<std::int64_t>(process.Quantity));
    initial.Set(Names::ProcessTime, static_cast<double>(process.ProcessTime));
    initial.Set(Names::Remaining, remaining);
    initial.Set(Names::Total, total);
    engine::ItemPtr record = Inventory().CreateItem(Kind, initial);
    // The countdown and the deque are still unchanged here, so a failure needs no undoing.
    if (!record) {
        engine::Log::Error("The " + _station + " could not queue " + process.Output);
        return false;
    }
    _remaining = remaining;
    _total = total;
    _portions.push_back({std::move(process), record});
    // The new record already has these times; the older ones still hold the shorter countdown.
    WriteTimes();
    return true;
}

CookingQueue::Step CookingQueue::Advance(double deltaTime) {
    // The frame that uses up the time still returns Counting: 0.01 left and a step of 0.02 leave
    // -0.01, and the next call delivers.
    if (_remaining > 0) {
        _remaining -= std::max(0.0, deltaTime);
        WriteTimes();
        return Step::Counting;
    }
    if (_portions.empty()) return Step::Idle;
    Portion portion = std::move(_portions.front());
    _portions.pop_front();
    // The output is given and the record deleted within one call, so no frame ends with both or
    // neither.
    ItemTransfer::Give(portion.process.Output, portion.process.Quantity);
    Forget(portion);
    return Step::Delivered;
}

size_t CookingQueue::GiveBack() {
    size_t given = _portions.size();
    while (!_portions.empty()) {
        Portion portion = std::move(_portions.front());
        _portions.pop_front();
        for (const ItemCountList::Entry& item : portion.process.UsingItems) ItemTransfer::Give(item.Key, item.Quantity);
        Forget(portion);
    }
    return given;
}

float CookingQueue::Fill() const {
    // Avoids dividing by zero before anything was queued; the clamp below covers a countdown that
    // overshot 0.
    if (_total <= 0) return 0;
    return static_cast<float>(std::clamp(1 - _remaining / _total, 0.0, 1.0));
}

std::vector<CookingQueue::Process> CookingQueue::Portions() const {
    std::vector<Process> out;
    for (const Portion& portion : _portions) out.push_back(portion.process);
    return out;
}

void CookingQueue::WriteTimes() {
    for (Portion& portion : _portions) {
        // A record discarded elsewhere is skipped, but its portion stays queued in memory.
        if (!portion.record || portion.record->IsDiscarded()) continue;
        portion.record->SetProperty(Names::Remaining, _remaining);
        portion.record->SetProperty(Names::Total, _total);
    }
}

void CookingQueue::Forget(Portion& portion) {
    if (portion.record && !portion.record->IsDiscarded()) Inventory().DeleteItem(*portion.record);
}
