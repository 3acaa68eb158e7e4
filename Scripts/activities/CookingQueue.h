#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "Engine/Inventory/InventoryItem.h"
#include "Scripts/inventory/ItemCountList.h"

// The work queued at one station (the kitchen, the pottery workshop, the
// crafting station): portions whose items were already taken, waiting for
// one shared countdown. Each new portion extends the countdown up to the
// station's cap; when it runs out the portions are delivered one a frame, in
// order.
//
// Every portion is a "cookingItem" record of the item facility holding its
// items, its output and the countdown, rewritten every frame the countdown
// runs, so any save or file write made at any moment holds each portion once
// (as its items, queued with its time left, or as its output). Opening a
// station restores its queue from the records with exactly the time saved.
// The countdown runs on the scaled frame time it is handed, nothing else: a
// pause of the app moves it only by the frames that ran.
class CookingQueue {
public:
    struct Process {
        std::vector<ItemCountList::Entry> UsingItems;
        std::string Output;
        int Quantity = 1;
        float ProcessTime = 0;
    };
    enum class Step { Counting, Idle, Delivered };

    // `station` tells this station's records from the others'.
    CookingQueue(std::string station, double cap);

    // Reads the station's queued portions and countdown back from the item
    // facility, in place of what was held. A record that cannot be read is
    // logged and left alone.
    void Restore();
    // Queues a portion whose items were taken; false (logged) when the
    // facility would not hold it.
    bool Add(Process process);
    // One frame of `deltaTime` scaled seconds: the countdown runs while it is
    // above 0; once it is not, the first portion is delivered.
    Step Advance(double deltaTime);
    // Gives back the items of every undelivered portion and empties the
    // queue; the number of portions given back.
    size_t GiveBack();

    double Remaining() const { return _remaining; }
    double Total() const { return _total; }
    // The progress bar: 1 − remaining / total.
    float Fill() const;
    size_t Count() const { return _portions.size(); }
    std::vector<Process> Portions() const;
    const std::string& Station() const { return _station; }

private:
    struct Portion {
        Process process;
        engine::ItemPtr record;
    };
    void WriteTimes();
    void Forget(Portion& portion);

    std::string _station;
    double _cap;
    double _remaining = 0;
    double _total = 0;
    std::deque<Portion> _portions;
};
