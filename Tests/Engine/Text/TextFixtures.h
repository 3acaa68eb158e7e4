#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Text/FontSet.h"
#include "Engine/Text/RichText.h"
#include "Engine/Text/SpriteAsset.h"

namespace texttest {

// The Noto fonts come from the setup script; without them layout has nothing to measure.
inline bool FontsInstalled() {
    engine::FontSet fonts;
    for (const auto& code : fonts.Languages()) {
        if (!std::filesystem::exists(fonts.Face(code).file)) return false;
    }
    return true;
}

#define REQUIRE_FONTS() \
    if (!texttest::FontsInstalled()) GTEST_SKIP() << "Noto fonts are not installed"

// A line of each language, as the game's text tables would hold it.
struct Sample {
    const char* language;
    const char* text;
};
inline constexpr Sample Samples[] = {
    {"en", "Tea time in the village"},
    {"hi", "चाय का समय, क्षत्रिय स्त्री"},
    {"bn", "চায়ের সময়, ক্ষমা কি"},
    {"id", "Waktunya minum teh"},
    {"tr", "Çay saati, İğde ağacı"},
    {"de", "Teezeit für Größe"},
    {"sv", "Tedags på ön, åäö"},
    {"zh-Hans", "下午茶时间，欢迎光临"},
};

// Four solid 8x8 icons side by side: red, green, blue, white; the last two by name too.
inline std::shared_ptr<engine::SpriteAsset> Icons() {
    auto atlas = std::make_shared<engine::Image>(32, 8);
    const engine::Pixel colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    for (int i = 0; i < 4; ++i) atlas->FillRect({i * 8, 0, 8, 8}, colours[i], false);
    return std::make_shared<engine::SpriteAsset>(
        "icons", atlas,
        std::vector<engine::SpriteAsset::Glyph>{
            {"coin", {0, 0, 8, 8}}, {"leaf", {8, 0, 8, 8}}, {"wide", {16, 0, 16, 8}}, {"star", {24, 0, 8, 8}}});
}

}  // namespace texttest
