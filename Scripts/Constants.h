#pragma once

// The game's shared string vocabulary, in nested groups: a name that two places
// (code and content, or a sender and its receiver) must spell alike is written
// once, here, and both sides use the constant.
struct Constants {
    struct SaveFiles {
        static constexpr const char* Combined = "AutoSave";
        static constexpr const char* InventoryFileName = "inventory_";
        static constexpr const char* DialogFileName = "save_";
        static constexpr const char* SettingsFileName = "playersettings.dat";
        static constexpr const char* PaintingsFolder = "SavedPaintings";
    };

    // Story variables the game code reads and writes (Lua globals of the
    // conversation system). "ActiveSlot" is a settings key, never a variable.
    struct VariableNames {
        static constexpr const char* PlayerState = "PlayerState";
        static constexpr const char* DayNumber = "DayNumber";
        static constexpr const char* TimeInDay = "TimeInDay";
        static constexpr const char* TimeOfDay = "TimeOfDay";
        static constexpr const char* TimeOfNight = "TimeOfNight";
        static constexpr const char* LastSavedScene = "LastSavedScene";
        static constexpr const char* ActiveSlot = "ActiveSlot";
        static constexpr const char* DbSavedVersion = "DbSavedVersion";
    };

    // The other story variables of the game code.
    struct StoryVariableNames {
        static constexpr const char* NightDuration = "NightDuration";
        static constexpr const char* TimeLimit = "TimeLimit";
        static constexpr const char* PlayTime = "PlayTime";
        static constexpr const char* ControlsAlertShown = "ControlsAlertShown";
        static constexpr const char* NPCTransactionItem = "NPCTransactionItem";
        static constexpr const char* TutorialsShown = "TutorialsShown";
        static constexpr const char* MapCloudsVisibility = "MapCloudsVisibility";
        // "NPCTransactionItem" when nothing was sold or offered.
        static constexpr const char* NoTransactionItem = "none";
        // Ends every name in "TutorialsShown".
        static constexpr const char* TutorialSeparator = "|";
        static constexpr const char* MapTutorial = "map";
    };

    // Fields on a villager's actor record.
    struct ActorFieldNames {
        static constexpr const char* State = "State";
        static constexpr const char* StateDayNumber = "StateDayNumber";
        static constexpr const char* StateTimeOfDay = "StateTimeOfDay";
    };

    // Fields on quest records; the prefixed ones are followed by an entry
    // number or a language code.
    struct QuestFieldNames {
        static constexpr const char* Owner = "Owner";
        static constexpr const char* AutoSuccess = "AutoSuccess";
        static constexpr const char* SuccessPrefix = "Success ";
        static constexpr const char* LocationPrefix = "Location ";
        static constexpr const char* MapLocation = "Map Location";
        static constexpr const char* Group = "Group";
        static constexpr const char* DisplayNamePrefix = "Display Name ";
        static constexpr const char* EntryCount = "Entry_Count";
        static constexpr const char* RefCount = "RefCount";
    };

    struct QuestGroups {
        static constexpr const char* Tasks = "Tasks";
        static constexpr const char* Painting = "Painting";
    };

    struct EntryFieldNames {
        static constexpr const char* Important = "Important";
    };

    // The game's item catalog and its text table, by content address.
    struct ItemContent {
        static constexpr const char* CatalogAddress = "Inventory/Catalog.json";
        static constexpr const char* TextTableAddress = "Inventory/InventoryItemsText.asset";
        static constexpr const char* DescriptionSuffix = "_desc";
        static constexpr const char* Currency = "svaran";
        // Item notices of money changes go under this key.
        static constexpr const char* WalletNoticeKey = "Wallet";
    };

    // Catalog keys of plain items that the game names.
    struct ItemKeys {
        static constexpr const char* CookPot = "cookPot";
        static constexpr const char* Map = "map";
        static constexpr const char* CoracleBoat = "coracleBoat";
        static constexpr const char* WateringCan = "wateringCan";
        static constexpr const char* QuendorKingReference = "quendorKingReference";
        // Not in the catalog: the locked placeholder rows of the menus.
        static constexpr const char* Unknown = "unknown";
        static constexpr const char* TomatoSeed = "tomatoSeed";
        static constexpr const char* Tomato = "tomato";
        static constexpr const char* FireWood = "fireWood";
        static constexpr const char* Main = "main";
    };

    // Definitions whose items are the game's records.
    struct ItemRecordKinds {
        static constexpr const char* Recipe = "recipeItem";
        static constexpr const char* Pottery = "potteryItem";
        static constexpr const char* Crafting = "craftingItem";
        static constexpr const char* Furniture = "furnitureItem";
        static constexpr const char* FarmPatch = "farmPatch";
        static constexpr const char* Forage = "forageItem";
        static constexpr const char* FinishedPainting = "finishedPainting";
        static constexpr const char* FramedPainting = "framedPainting";
        // One queued portion at a cooking or crafting station.
        static constexpr const char* Cooking = "cookingItem";
    };

    struct ItemTags {
        static constexpr const char* Internal = "Internal";
        static constexpr const char* GeneralItem = "GeneralItem";
        static constexpr const char* Recipe = "Recipe";
        static constexpr const char* CategoryFood = "CategoryFood";
        static constexpr const char* Furniture = "Furniture";
        static constexpr const char* CategorySeed = "CategorySeed";
        static constexpr const char* CategoryProduce = "CategoryProduce";
        static constexpr const char* WateringCan = "WateringCan";
        static constexpr const char* Painting = "Painting";
        static constexpr const char* FinishedPainting = "FinishedPainting";
        static constexpr const char* PotteryShop = "PotteryShop";
        static constexpr const char* CraftingShop = "CraftingShop";
    };

    // Static properties, fixed in the catalog.
    struct ItemStaticNames {
        static constexpr const char* SpriteAddress = "SpriteAddress";
        static constexpr const char* SellCost = "SellCost";
        static constexpr const char* BuyCost = "BuyCost";
        static constexpr const char* RequiredToBuy = "RequiredToBuy";
        static constexpr const char* TemplateAddress = "TemplateAddress";
        static constexpr const char* Recipe = "Recipe";
        static constexpr const char* Order = "Order";
        static constexpr const char* PreparationTime = "PreparationTime";
        static constexpr const char* Plant = "Plant";
        static constexpr const char* TimeToHarvest = "TimeToHarvest";
        static constexpr const char* WateringFrequency = "WateringFrequency";
        static constexpr const char* ProduceKey = "ProduceKey";
        static constexpr const char* TotalUses = "TotalUses";
        static constexpr const char* PaintingKey = "PaintingKey";
        // Followed by 1 to 4: a painting's references.
        static constexpr const char* RefPrefix = "Ref";
        static constexpr const char* Window = "Window";
    };

    // Mutable properties of items and records, with the texts they hold.
    struct ItemMutableNames {
        static constexpr const char* Seen = "Seen";
        static constexpr const char* FoodKey = "FoodKey";
        static constexpr const char* Default = "Default";
        static constexpr const char* ItemKey = "ItemKey";
        static constexpr const char* LocationX = "LocationX";
        static constexpr const char* LocationZ = "LocationZ";
        static constexpr const char* State = "State";
        static constexpr const char* Age = "Age";
        static constexpr const char* PlantKey = "PlantKey";
        static constexpr const char* FarmName = "FarmName";
        static constexpr const char* LastWateredAge = "LastWateredAge";
        static constexpr const char* PlantingDayNumber = "PlantingDayNumber";
        static constexpr const char* LocationId = "LocationId";
        static constexpr const char* PaintingKey = "PaintingKey";
        static constexpr const char* TimesUsed = "TimesUsed";
        static constexpr const char* DockedAt = "DockedAt";
        static constexpr const char* Completed = "Completed";
        static constexpr const char* Station = "Station";
        static constexpr const char* UsingItems = "UsingItems";
        static constexpr const char* Output = "Output";
        static constexpr const char* Quantity = "Quantity";
        static constexpr const char* ProcessTime = "ProcessTime";
        static constexpr const char* Remaining = "Remaining";
        static constexpr const char* Total = "Total";

        static constexpr const char* PatchWater = "WATER";
        static constexpr const char* PatchGrowing = "GROWING";
        static constexpr const char* PatchReady = "READY";
        // The planting preview only; never stored.
        static constexpr const char* PatchGhost = "GHOST";
        static constexpr const char* ForageAvailable = "available";
        static constexpr const char* ForageUsed = "used";
        static constexpr const char* DefaultDock = "MuthuDock";
    };

    // The messages a usable object answers; the player sends them as it
    // comes near, walks off and presses the interact button.
    // What the conversation system sends to a conversation's participants.
    struct ConversationMessages {
        static constexpr const char* Start = "OnConversationStart";
        static constexpr const char* End = "OnConversationEnd";
        static constexpr const char* Line = "OnConversationLine";
        static constexpr const char* ResponseMenu = "OnConversationResponseMenu";
    };

    struct InteractableMessages {
        static constexpr const char* PlayerEnter = "OnPlayerEnter";
        static constexpr const char* PlayerExit = "OnPlayerExit";
        static constexpr const char* PlayerInteract = "OnPlayerInteract";
    };

    struct InputActions {
        static constexpr const char* Move = "Move";
        static constexpr const char* Point = "Point";
        static constexpr const char* Press = "Press";
        static constexpr const char* Tap = "Tap";
        static constexpr const char* Interact = "Interact";
        static constexpr const char* Escape = "Escape";
        static constexpr const char* Inventory = "Inventory";
        static constexpr const char* QuestLog = "QuestLog";
        static constexpr const char* TabChange = "TabChange";
    };
    struct ControlSchemes {
        static constexpr const char* KeyboardMouse = "Keyboard&Mouse";
        static constexpr const char* Gamepad = "Gamepad";
        static constexpr const char* Touch = "Touch";
    };
    struct PlayerStates {
        static constexpr const char* Walking = "Walking";
        static constexpr const char* Boating = "Boating";
        static constexpr const char* Dream = "Dream";
        static constexpr const char* Sleeping = "Sleeping";
    };
    struct AnimatorParameters {
        static constexpr const char* MoveX = "moveX";
        static constexpr const char* MoveY = "moveY";
        static constexpr const char* IdleDirection = "idleDirection";
        static constexpr const char* Movement = "Movement";
    };
    struct UI {
        static constexpr const char* HudTag = "UI/HUD";
        static constexpr const char* TimeDialTag = "UI/TimeDial";
        static constexpr const char* PlayerChoicePanelTag = "UI/PlayerChoicePanel";
        static constexpr const char* TouchInventoryButton = "TouchInventoryButton";
        static constexpr const char* TouchMenuButton = "TouchMenuButton";
    };

    // Keys of the settings store.
    struct SettingKeys {
        static constexpr const char* ActiveSlot = "ActiveSlot";
        static constexpr const char* CloudSaveDisabled = "CloudSaveDisabled";
    };
};
