/*
 * Parses a sprite asset from JSON whose glyph list mixes good and broken entries, then looks
 * glyphs up by name and by index. A broken entry keeps its slot, so the ones after it do not
 * shift; a broken document yields no asset at all.
 */
#include <gtest/gtest.h>

#include "Engine/Text/SpriteAsset.h"
#include "Tests/Support/TestEngine.h"

using namespace engine;

TEST(SpriteAssetTest, ReadsGlyphsAndKeepsIndicesStableWhenOneIsBad) {
    testing_support::LogCapture log;
    auto atlas = std::make_shared<Image>(32, 16);
    auto asset = SpriteAsset::FromJson("KBM_shortcuts", R"({"glyphs":[
        {"name":"key_e","x":0,"y":0,"w":16,"h":16},
        {"name":"outside","x":24,"y":0,"w":16,"h":16},
        {"name":5,"x":16,"y":0,"w":16,"h":16},
        "not a glyph",
        {"name":"mouse","x":16,"y":0,"w":16,"h":16}]})",
                                       atlas);
    ASSERT_TRUE(asset.has_value());
    ASSERT_EQ(asset->Glyphs().size(), 5u);
    EXPECT_EQ(asset->IndexOf("key_e"), 0);
    // Two bad entries and one with a non-string name come before it, yet "mouse" keeps its array
    // position.
    EXPECT_EQ(asset->IndexOf("mouse"), 4);
    EXPECT_EQ(asset->Find("mouse")->rect, (PixelRect{16, 0, 16, 16}));
    // x 24 plus width 16 ends at 40, past the 32 wide atlas.
    EXPECT_TRUE(asset->Find(1)->rect.Empty());  // outside the atlas: kept, drawn empty
    EXPECT_TRUE(asset->Find(3)->rect.Empty());
    EXPECT_EQ(asset->Find(2)->name, "");
    EXPECT_EQ(asset->Find(5), nullptr);
    EXPECT_EQ(asset->Find(-1), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "glyph 1 lies outside"));

    for (const char* bad : {"", "{", "[]", R"({"glyphs":{}})"}) {
        EXPECT_FALSE(SpriteAsset::FromJson("bad", bad, atlas).has_value()) << bad;
    }
}
