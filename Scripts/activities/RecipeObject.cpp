/*
 * Turns the JSON of a recipe into a RecipeObject, or into an error text and a null pointer. A
 * loader function is registered during static initialisation and passes its data to Read, which
 * checks each field before storing it and stops at the first one that does not fit. A half-filled
 * recipe is never returned.
 */
#include "Scripts/activities/RecipeObject.h"

#include <cmath>
#include <limits>
#include <set>

#include "Engine/Assets/AssetLoader.h"

namespace {

// Only the side effect of the initialiser matters; the variable exists to run it at startup.
[[maybe_unused]] const bool registered = [] {
    engine::AssetLoader::RegisterDataType(
        "RecipeObject", [](const nlohmann::json& data, const std::string& source, std::string& error) {
            return std::static_pointer_cast<engine::Asset>(RecipeObject::Read(data, source, error));
        });
    return true;
}();

bool Key(const nlohmann::json& value) { return value.is_string() && !value.get<std::string>().empty(); }

// A whole number from 1 to the largest 32-bit count.
bool Count(const nlohmann::json& value) {
    // The range is checked in 64 bits before anything is narrowed to int, so 3000000000 is refused
    // instead of wrapping. A number written as 2.0 is refused too, as it is not an integer in JSON
    // terms.
    return value.is_number_integer() && value.get<std::int64_t>() >= 1 &&
           value.get<std::int64_t>() <= std::numeric_limits<int>::max();
}

}  // namespace

std::shared_ptr<RecipeObject> RecipeObject::Read(const nlohmann::json& data, const std::string& source,
                                                 std::string& error) {
    // Each refusal goes through here, so the error begins with the source of the data. On success
    // error is left untouched.
    auto fail = [&](const std::string& why) -> std::shared_ptr<RecipeObject> {
        error = source + ": " + why;
        return nullptr;
    };
    if (!data.is_object()) return fail("a recipe must be an object");
    static const std::set<std::string> known = {"type", "UtensilsRequired", "KeyIngredients", "OutputKey",
                                                "OutputQuantity", "ProcessingTime"};
    for (const auto& [name, value] : data.items()) {
        // Catches misspelt names, which would otherwise pass unnoticed. The field "type" is
        // accepted but not read here.
        if (!known.count(name)) return fail("unknown field \"" + name + "\"");
    }
    auto recipe = std::make_shared<RecipeObject>();
    // The one recipe field that may be left out: a missing list means no utensils, while an
    // explicit null is refused.
    const nlohmann::json utensils = data.value("UtensilsRequired", nlohmann::json::array());
    if (!utensils.is_array()) return fail("\"UtensilsRequired\" must be a list of item keys");
    for (const nlohmann::json& utensil : utensils) {
        if (!Key(utensil)) return fail("\"UtensilsRequired\" must be a list of item keys");
        recipe->UtensilsRequired.push_back(utensil.get<std::string>());
    }
    const auto ingredients = data.find("KeyIngredients");
    if (ingredients == data.end() || !ingredients->is_array()) return fail("\"KeyIngredients\" must be a list");
    for (size_t i = 0; i < ingredients->size(); ++i) {
        const nlohmann::json& entry = (*ingredients)[i];
        // Exactly two members are allowed, so an extra one fails the entry. The contains tests
        // must come first, because indexing a const JSON object with a missing key is undefined.
        bool good = entry.is_object() && entry.size() == 2 && entry.contains("Key") && Key(entry["Key"]) &&
                    entry.contains("Quantity") && Count(entry["Quantity"]);
        if (!good) return fail("ingredient " + std::to_string(i) + " needs a \"Key\" and a \"Quantity\" of at least 1");
        recipe->KeyIngredients.push_back({entry["Key"].get<std::string>(), entry["Quantity"].get<int>()});
    }
    if (!data.contains("OutputKey") || !Key(data["OutputKey"])) return fail("\"OutputKey\" must be an item key");
    recipe->OutputKey = data["OutputKey"].get<std::string>();
    if (!data.contains("OutputQuantity") || !Count(data["OutputQuantity"])) {
        return fail("\"OutputQuantity\" must be a whole number of at least 1");
    }
    recipe->OutputQuantity = data["OutputQuantity"].get<int>();
    const auto time = data.find("ProcessingTime");
    // Both ends are allowed, so 0 and 3600 pass. The finite test is needed because NaN would slip
    // through both comparisons.
    if (time == data.end() || !time->is_number() || !std::isfinite(time->get<double>()) || time->get<double>() < 0 ||
        time->get<double>() > 3600) {
        return fail("\"ProcessingTime\" must be seconds from 0 to 3600");
    }
    recipe->ProcessingTime = time->get<float>();
    return recipe;
}
