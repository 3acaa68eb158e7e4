#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Assets/Asset.h"

// One dish of the kitchen: the utensils it needs (in stand order), what one
// portion consumes, what it makes and how long it cooks. Read strictly: a
// recipe with a field missing, of the wrong kind or unknown fails to load
// (logged), and its dish cannot be prepared.
class RecipeObject : public engine::Asset {
public:
    struct Ingredient {
        std::string Key;
        int Quantity = 1;
    };

    static std::shared_ptr<RecipeObject> Read(const nlohmann::json& data, const std::string& source,
                                              std::string& error);

    std::vector<std::string> UtensilsRequired;
    std::vector<Ingredient> KeyIngredients;
    std::string OutputKey;
    int OutputQuantity = 1;
    float ProcessingTime = 0;
};
