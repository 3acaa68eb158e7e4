#pragma once

// The game's shared string vocabulary, in nested groups. Later groups (setting
// keys, scene paths, input actions, player states, ...) join as their parts land.
struct Constants {
    struct SaveFiles {
        static constexpr const char* Combined = "AutoSave";
        static constexpr const char* InventoryFileName = "inventory_";
        static constexpr const char* DialogFileName = "save_";
        static constexpr const char* SettingsFileName = "playersettings.dat";
        static constexpr const char* PaintingsFolder = "SavedPaintings";
    };
};
