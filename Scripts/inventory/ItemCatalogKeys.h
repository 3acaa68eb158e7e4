/*
 * Nested structs serve as a tree of names whose leaves are compile-time strings, so a misspelled
 * item or property fails to build instead of missing at run time. The structs hold no data of
 * their own and need no instance.
 */
#pragma once

// Catalog keys and property names of a few items, as constants, for code
// that names them. Every one is a key or property of Content/Inventory/Catalog.json.
class ItemCatalogKeys {
public:
    // An item's own key and its property names sit at different depths: Items::tomato::Key gives
    // "tomato", while Items::tomato::StaticProperties::SellCost gives "SellCost", the name of the
    // property and not its value.
    struct Items {
        struct tomatoSeed {
            static constexpr const char* Key = "tomatoSeed";
            struct StaticProperties {
                static constexpr const char* BuyCost = "BuyCost";
            };
            struct MutableProperties {
                static constexpr const char* Seen = "Seen";
            };
        };
        struct tomato {
            static constexpr const char* Key = "tomato";
            struct StaticProperties {
                static constexpr const char* SellCost = "SellCost";
            };
            struct MutableProperties {
                static constexpr const char* Seen = "Seen";
            };
        };
        struct fireWood {
            static constexpr const char* Key = "fireWood";
            struct StaticProperties {
                static constexpr const char* SellCost = "SellCost";
            };
            struct MutableProperties {
                static constexpr const char* Seen = "Seen";
            };
        };
    };
    struct Currencies {
        struct svaran {
            static constexpr const char* Key = "svaran";
        };
    };
    struct Transactions {};
    struct Stores {
        struct main {
            static constexpr const char* Key = "main";
        };
    };
    struct GameParameters {};
};
