#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Engine/Text/RichText.h"
#include "Engine/Text/TextRasterizer.h"
#include "Engine/Text/Utf8.h"

using namespace engine;

namespace {

// About 500 characters of running text in the language, with a few tags and
// no repeated sentence, so that remembered widths do not flatter cold runs.
std::string Paragraph(const std::string& language) {
    std::vector<std::string> sentences;
    if (language == "hi") {
        sentences = {"सुबह गाँव में <b>चाय</b> की खुशबू फैलती है। ", "मीरा दुकान खोलती है और प्याले सजाती है। ",
                     "क्षत्रिय स्त्री बाज़ार से ताज़ी पत्तियाँ लाती है। ", "नदी के किनारे बच्चे पत्थर फेंकते हैं। ",
                     "दोपहर में बादल घिर आते हैं और हवा ठंडी हो जाती है। ", "किसान अपने खेतों से लौटकर गरम दूध माँगते हैं। ",
                     "शाम को दीपक जलते हैं, कहानियाँ सुनाई जाती हैं। ", "रात में तारे चमकते हैं और उल्लू बोलता है। ",
                     "कल फिर नया दिन होगा, नई बातें होंगी। ", "पुराने मित्र पत्र लिखते हैं और उत्तर की प्रतीक्षा करते हैं। "};
    } else if (language == "zh-Hans") {
        sentences = {"清晨的村庄飘着<color=#C08040>茶香</color>，", "米拉打开小店，摆好茶杯。", "河边的孩子们在扔石头，",
                     "老人坐在树下讲故事。", "中午乌云密布，风变得凉爽，", "农夫从田里回来要一杯热牛奶。",
                     "傍晚灯笼亮起，市场渐渐安静下来。", "夜里星星闪烁，猫头鹰在远处鸣叫。", "明天又是新的一天，",
                     "会有新的客人和新的故事。", "邮差送来一封旧友的信，", "信里说春天就要回来了。"};
    } else {
        sentences = {"The kettle sings while the <b>village</b> wakes. ", "Mira sets out cups and counts the leaves. ",
                     "Down by the river, children skip flat stones across the water. ",
                     "An old farmer asks for something warm before the rain. ",
                     "By noon the clouds gather and the wind turns cool. ",
                     "The postman brings a <color=#C08040>letter</color> from a friend who moved away. ",
                     "Lanterns glow along the market street at dusk. ",
                     "Owls call from the orchard while the last customers leave. ",
                     "Tomorrow there will be new faces and new stories. "};
    }
    std::string text;
    for (std::size_t i = 0; Utf8::CountCodepoints(RichTextParser::PlainText(text)) < 500; ++i) {
        text += sentences[i % sentences.size()];
    }
    return text;
}

void SetUp(RichText& text, const std::string& language) {
    text.SetLanguage(language);
    text.SetFontSize(24);
    text.SetBoxSize(480, 0);
}

// Layout alone, fonts already open: what a text costs when it changes. Cold
// forgets every measured width first (new text); warm keeps them (the same
// text in a new box, or the next text of a linked chain). The narrow case is
// the UI's scroll view, where more lines are measured whole and give words back.
void BM_LayoutParagraph(benchmark::State& state, const std::string& language, bool cold, float size = 24,
                        float width = 480) {
    TextLayoutSettings settings;
    settings.language = language;
    settings.fontSize = size;
    settings.width = width;
    auto runs = RichTextParser::Parse(Paragraph(language));
    FontSet& fonts = *FontSet::Shared();
    TextLayout::Build(runs, settings, fonts, nullptr);
    int characters = 0;
    for (auto _ : state) {
        if (cold) fonts.ClearMeasureCaches();
        TextLayout layout = TextLayout::Build(runs, settings, fonts, nullptr);
        characters = layout.CharacterCount();
        benchmark::DoNotOptimize(layout);
    }
    state.counters["characters"] = characters;
    state.SetItemsProcessed(state.iterations() * characters);
}

// Setting new text on a rich text: parse, layout, the changed event.
void BM_SetTextParagraph(benchmark::State& state, const std::string& language) {
    RichText text;
    SetUp(text, language);
    std::string paragraphs[2] = {Paragraph(language), Paragraph(language) + " "};
    int flip = 0;
    for (auto _ : state) {
        text.SetText(paragraphs[flip ^= 1]);
        text.Refresh();
        benchmark::DoNotOptimize(text.CharacterCount());
    }
}

// Drawing the laid-out paragraph into an image (headless text).
void BM_RasterizeParagraph(benchmark::State& state, const std::string& language) {
    RichText text;
    SetUp(text, language);
    text.SetText(Paragraph(language));
    Image image = TextRasterizer::Render(text);
    for (auto _ : state) {
        image.Fill({});
        TextRasterizer::Draw(text, image, 0, 0);
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(image.PixelCount());
}

}  // namespace

BENCHMARK_CAPTURE(BM_LayoutParagraph, en_cold, std::string("en"), true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LayoutParagraph, hi_cold, std::string("hi"), true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LayoutParagraph, zh_Hans_cold, std::string("zh-Hans"), true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LayoutParagraph, en_cold_18px_346, std::string("en"), true, 18.0f, 346.0f)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LayoutParagraph, en_warm, std::string("en"), false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LayoutParagraph, zh_Hans_warm, std::string("zh-Hans"), false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SetTextParagraph, en, std::string("en"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RasterizeParagraph, en, std::string("en"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RasterizeParagraph, hi, std::string("hi"))->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
