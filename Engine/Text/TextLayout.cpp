#include "Engine/Text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Text/Utf8.h"

namespace engine {

namespace {

constexpr float Unbounded = std::numeric_limits<float>::infinity();
constexpr std::string_view EllipsisText = "\xE2\x80\xA6";
// Measuring prefixes costs the square of a piece's length; a longer unspaced
// stretch is measured in slices of this many characters.
constexpr int MaxPieceLength = 48;
constexpr int MaxPixelSize = 512;
// Tolerance for a line that fits "exactly": rounding of shaped widths.
constexpr float FitSlack = 0.5f;
// A shaped width is whole pixels; this only absorbs a box size computed in floats.
constexpr float Epsilon = 0.01f;

float AlignFactor(TextAlignment alignment) {
    return alignment == TextAlignment::Left ? 0.0f : alignment == TextAlignment::Center ? 0.5f : 1.0f;
}

float AlignFactor(TextVerticalAlignment alignment) {
    return alignment == TextVerticalAlignment::Top ? 0.0f : alignment == TextVerticalAlignment::Middle ? 0.5f : 1.0f;
}

}  // namespace

class TextLayoutBuilder {
public:
    TextLayoutBuilder(const TextLayoutSettings& settings, FontSet& fonts, const SpriteAsset* sprites)
        : _settings(settings), _fonts(fonts), _sprites(sprites) {}

    TextLayout Build(const std::vector<RichTextRun>& runs, int firstCharacter) {
        for (const RichTextRun& run : runs) {
            if (run.kind == RichTextRun::Kind::Sprite) {
                AddSprite(run);
            } else {
                AddText(run);
            }
        }
        int count = static_cast<int>(_chars().size());
        _first = std::clamp(firstCharacter, 0, count);
        _out._firstCharacter = _first;
        Measure();
        BreakLines();
        MeasureLines();
        Fit();
        Position();
        Align();
        return std::move(_out);
    }

private:
    struct Measured {
        float advance = 0;
        float pieceOffset = 0;  // x inside the piece it was measured in
        bool pieceStart = false;
    };
    struct Placement {
        float x = 0, width = 0;
    };
    struct SettledLine {
        int first = 0, end = 0;
        float width = 0;
    };

    std::vector<TextCharacter>& _chars() { return _out._characters; }
    TextCharacter& Char(int i) { return _out._characters[static_cast<std::size_t>(i)]; }
    Measured& Extra(int i) { return _measured[static_cast<std::size_t>(i)]; }
    Placement& Placed(int i) { return _placed[static_cast<std::size_t>(i)]; }
    int Count() const { return static_cast<int>(_out._characters.size()); }

    int PixelSize(const TextStyle& style) const {
        float size = style.ResolveSize(_settings.fontSize);
        return std::clamp(static_cast<int>(std::lround(size)), 1, MaxPixelSize);
    }

    Font* PrimaryFont(int pixelSize, const TextStyle& style) {
        Font* font = _settings.face ? _fonts.Get(*_settings.face, pixelSize, style.bold, style.italic) : nullptr;
        return font ? font : _fonts.Get(_settings.language, pixelSize, style.bold, style.italic);
    }

    Color ColorFor(const TextStyle& style) const {
        Color color = style.color ? *style.color : _settings.color;
        if (style.color) color.a *= _settings.color.a;
        color.a *= style.alpha;
        return color;
    }

    void AddText(const RichTextRun& run) {
        int size = PixelSize(run.style);
        Font* primary = PrimaryFont(size, run.style);
        Color color = ColorFor(run.style);
        for (const Utf8::Cluster& cluster : Utf8::Clusters(run.text)) {
            TextCharacter c;
            c.text = run.text.substr(cluster.offset, cluster.length);
            c.codepoint = cluster.first;
            c.isNewline = cluster.first == '\n';
            c.isWhitespace = Utf8::IsWhitespace(cluster.first);
            if (cluster.first == '\t') c.text = " ";
            if (cluster.first == '\r') c.text.clear();
            c.style = run.style;
            c.color = color;
            // A space keeps the font of the word before it, so runs stay whole.
            const TextCharacter* previous = _chars().empty() ? nullptr : &_chars().back();
            if (c.isWhitespace && previous && !previous->isSprite && previous->font &&
                previous->font->PixelSize() == size && previous->style.bold == c.style.bold &&
                previous->style.italic == c.style.italic) {
                c.font = previous->font;
            } else {
                c.font = _fonts.ForCharacter(primary, c.codepoint, size, run.style.bold, run.style.italic);
            }
            _chars().push_back(std::move(c));
        }
    }

    void AddSprite(const RichTextRun& run) {
        int size = PixelSize(run.style);
        TextCharacter c;
        c.isSprite = true;
        c.codepoint = 0xFFFC;
        c.style = run.style;
        c.font = PrimaryFont(size, run.style);
        c.color = Color(1, 1, 1, ColorFor(run.style).a);
        c.spriteIndex = _sprites ? (run.spriteIndex >= 0 ? run.spriteIndex : _sprites->IndexOf(run.spriteName)) : -1;
        const SpriteAsset::Glyph* glyph = _sprites ? _sprites->Find(c.spriteIndex) : nullptr;
        if (!glyph) {
            c.spriteIndex = -1;
            Log::Warning("text sprite " +
                         (run.spriteName.empty() ? std::to_string(run.spriteIndex) : "\"" + run.spriteName + "\"") +
                         (_sprites ? " is not in sprite asset " + _sprites->Name() : " has no sprite asset"));
        }
        // Sized to the line: as tall as the font's ascent, keeping its aspect.
        c.height = static_cast<float>(c.font ? c.font->Ascent() : size);
        c.width = glyph && glyph->rect.height > 0 ? c.height * glyph->rect.width / glyph->rect.height : 0;
        _chars().push_back(std::move(c));
    }

    bool BreakBefore(int i) {
        const TextCharacter& previous = Char(i - 1);
        const TextCharacter& current = Char(i);
        if (previous.isNewline) return true;
        if (current.isWhitespace) return false;
        if (previous.isWhitespace) return true;
        bool anywhere = Utf8::IsBreakAnywhere(previous.codepoint) || Utf8::IsBreakAnywhere(current.codepoint);
        return anywhere && !Utf8::IsNoBreakBefore(current.codepoint) && !Utf8::IsNoBreakAfter(previous.codepoint);
    }

    bool Shapeable(const TextCharacter& c) const { return !c.isSprite && !c.isNewline && c.font; }

    // Advances come from shaping each piece (a word with its trailing spaces,
    // or one Chinese character) and measuring its prefixes.
    void Measure() {
        _measured.assign(static_cast<std::size_t>(Count()), {});
        _placed.assign(static_cast<std::size_t>(Count()), {});
        int i = _first;
        while (i < Count()) {
            Extra(i).pieceStart = true;
            if (!Shapeable(Char(i))) {
                Extra(i).advance = Char(i).isSprite ? Char(i).width : 0;
                ++i;
                continue;
            }
            Font* font = Char(i).font;
            int end = i + 1;
            while (end < Count() && end - i < MaxPieceLength && Shapeable(Char(end)) && Char(end).font == font &&
                   !BreakBefore(end)) {
                ++end;
            }
            std::string text;
            float previous = 0;
            for (int k = i; k < end; ++k) {
                text += Char(k).text;
                float width = static_cast<float>(font->Measure(text));
                Extra(k).pieceOffset = previous;
                Extra(k).advance = width - previous;
                previous = width;
            }
            i = end;
        }
    }

    // Breaks are found from the pieces' advances, which only add up to about
    // the width a line has when it is shaped whole; each line is then measured
    // as it will be drawn and gives words back until it fits.
    void BreakLines() {
        _limit = _settings.wordWrap && _settings.width > 0 ? _settings.width : Unbounded;
        _lineStart = _first;
        _lineWidth = 0;
        int i = _first;
        while (i < Count() || _lineStart < Count()) {
            if (i >= Count()) {
                i = CloseLine(Count());
                continue;
            }
            int j = i + 1;
            while (j < Count() && !BreakBefore(j)) ++j;
            float visible = 0, full = 0;
            for (int k = i; k < j; ++k) {
                full += Extra(k).advance;
                if (!Char(k).isWhitespace) visible = full;
            }
            if (_lineStart < i && _lineWidth + visible > _limit + FitSlack) {
                i = CloseLine(i);
                continue;
            }
            if (_lineStart == i && visible > _limit + FitSlack && j > i + 1) {
                // A word wider than the box breaks between its characters.
                float width = Extra(i).advance;
                int k = i + 1;
                while (k < j && (Char(k).isWhitespace || width + Extra(k).advance <= _limit + FitSlack)) {
                    width += Extra(k).advance;
                    ++k;
                }
                if (k < j) {
                    i = CloseLine(k);
                    continue;
                }
            }
            _lineWidth += full;
            i = Char(j - 1).isNewline ? CloseLine(j) : j;
        }
    }

    // Ends the current line at `end`, or earlier where the line as shaped would
    // be wider than the box; gives where the next line starts.
    int CloseLine(int end) {
        end = Settle(_lineStart, end);
        TextLine line;
        line.first = _lineStart;
        line.end = end;
        _out._lines.push_back(line);
        _lineStart = end;
        _lineWidth = 0;
        return end;
    }

    // Takes the last word off [first, end), or the last character of a line
    // that holds one word, until what is left fits the limit when shaped. A
    // lone character wider than the box stays.
    int Settle(int first, int end) {
        if (_limit == Unbounded) return end;
        float width = 0;
        while ((width = PlaceLine(first, end)) > _limit + Epsilon) {
            int back = end - 1;
            while (back > first && !BreakBefore(back)) --back;
            if (back == first) back = LastInk(first, end);
            if (back <= first) break;
            end = back;
        }
        // The last placing was of the line as it stays; later lines start after it.
        _settled.resize(_out._lines.size());
        _settled.push_back({first, end, width});
        return end;
    }

    // The last character of [first, end) that is not a space; `first` when none.
    int LastInk(int first, int end) {
        int k = end - 1;
        while (k > first && Char(k).isWhitespace) --k;
        return k;
    }

    void MeasureLines() {
        Font* base = PrimaryFont(PixelSize({}), {});
        for (TextLine& line : _out._lines) {
            float ascent = 0, descent = 0, skip = 0;
            for (int k = line.first; k < line.end; ++k) {
                const TextCharacter& c = Char(k);
                if (c.isSprite) {
                    ascent = std::max(ascent, c.height);
                } else if (c.font) {
                    ascent = std::max(ascent, static_cast<float>(c.font->Ascent()));
                    descent = std::max(descent, static_cast<float>(c.font->Descent()));
                    skip = std::max(skip, static_cast<float>(c.font->LineSkip()));
                }
            }
            if (ascent == 0 && descent == 0) {
                ascent = base ? static_cast<float>(base->Ascent()) : _settings.fontSize * 0.8f;
                descent = base ? static_cast<float>(base->Descent()) : _settings.fontSize * 0.2f;
                skip = base ? static_cast<float>(base->LineSkip()) : _settings.fontSize;
            }
            line.ascent = ascent;
            line.descent = descent;
            line.height = std::max(skip, ascent + descent) * _settings.lineSpacing;
        }
    }

    float VisibleAdvance(const TextLine& line) {
        float width = 0, visible = 0;
        for (int k = line.first; k < line.end; ++k) {
            width += Extra(k).advance;
            if (!Char(k).isWhitespace) visible = width;
        }
        return visible;
    }

    // Keeps the lines that fit the box and finds the first character that did not.
    void Fit() {
        auto& lines = _out._lines;
        std::size_t kept = lines.size();
        bool bounded = _settings.overflow != TextOverflowMode::Overflow;
        if (bounded && _settings.height > 0) {
            float top = 0;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (top + lines[i].ascent + lines[i].descent > _settings.height + FitSlack) {
                    kept = i;
                    break;
                }
                top += lines[i].height;
            }
        }
        if (bounded && !_settings.wordWrap && _settings.width > 0) CutWideLine(kept);
        lines.resize(kept);
        int keptEnd = kept > 0 ? lines.back().end : _first;
        bool overflowed = false;
        for (int k = keptEnd; k < Count() && !overflowed; ++k) overflowed = !Char(k).isWhitespace;
        if (overflowed && _settings.overflow == TextOverflowMode::Ellipsis && kept > 0) {
            keptEnd = AddEllipsis(lines.back());
        }
        _out._firstOverflow = overflowed ? keptEnd : Count();
    }

    // Without wrapping, the first line wider than the box ends the text there.
    void CutWideLine(std::size_t& kept) {
        for (std::size_t i = 0; i < kept; ++i) {
            TextLine& line = _out._lines[i];
            int end = line.end;
            float x = 0;
            for (int k = line.first; k < line.end; ++k) {
                x += Extra(k).advance;
                if (!Char(k).isWhitespace && x > _settings.width + FitSlack) {
                    line.end = std::max(k, line.first);
                    break;
                }
            }
            TrimLine(line, _settings.width);
            if (line.end < end) {
                kept = i + 1;
                return;
            }
        }
    }

    // Takes characters off the end of the line until it is no wider than
    // `room` as drawn: the advances come close, the shaped line decides.
    void TrimLine(TextLine& line, float room) {
        if (room == Unbounded) return;
        while (line.end > line.first && VisibleAdvance(line) > room + FitSlack) line.end = LastInk(line.first, line.end);
        while (line.end > line.first && PlaceLine(line.first, line.end) > room + Epsilon) {
            line.end = LastInk(line.first, line.end);
        }
    }

    int AddEllipsis(TextLine& line) {
        int lastInk = line.end - 1;
        while (lastInk >= line.first && Char(lastInk).isWhitespace) --lastInk;
        const TextCharacter& reference = Char(std::max(lastInk, line.first));
        int size = reference.font ? reference.font->PixelSize() : PixelSize(reference.style);
        Font* font = _fonts.ForCharacter(reference.font, U'…', size, reference.style.bold, reference.style.italic);
        float ellipsisWidth = font ? static_cast<float>(font->Measure(EllipsisText)) : 0;
        float limit = _settings.width > 0 ? _settings.width : Unbounded;
        line.end = lastInk + 1;
        TrimLine(line, limit - ellipsisWidth);
        while (line.end > line.first && Char(line.end - 1).isWhitespace) --line.end;
        TextEllipsis ellipsis;
        ellipsis.text = EllipsisText;
        ellipsis.font = font;
        ellipsis.color = reference.color;
        ellipsis.afterCharacter = line.end - 1;
        _out._ellipsis = ellipsis;
        return line.end;
    }

    // Final positions of the kept lines, with the runs the rasterizer draws. A
    // line that was placed when it was broken and kept its extent as it was is
    // not measured again.
    void Position() {
        for (std::size_t li = 0; li < _out._lines.size(); ++li) {
            TextLine& line = _out._lines[li];
            bool placed = li < _settled.size() && _settled[li].first == line.first && _settled[li].end == line.end;
            line.width = placed ? _settled[li].width : PlaceLine(line.first, line.end);
            AddRuns(line, static_cast<int>(li));
            for (int k = line.first; k < line.end; ++k) {
                TextCharacter& c = Char(k);
                c.x = Placed(k).x;
                if (!c.isSprite) c.width = Placed(k).width;
            }
        }
    }

    // The end of the run of one font that starts at `first`, within `end`.
    int RunEnd(int first, int end) {
        int runEnd = first + 1;
        while (runEnd < end && Shapeable(Char(runEnd)) && Char(runEnd).font == Char(first).font) ++runEnd;
        return runEnd;
    }

    void AddRuns(const TextLine& line, int lineIndex) {
        for (int k = line.first; k < line.end;) {
            if (!Shapeable(Char(k))) {
                ++k;
                continue;
            }
            int runEnd = RunEnd(k, line.end);
            _out._runs.push_back({k, runEnd, lineIndex, Char(k).font, Placed(k).x, 0});
            k = runEnd;
        }
    }

    // Places [first, end) as one line from x = 0, each run of one font measured
    // as the whole it is drawn as, at every piece start; gives the line's width
    // without trailing spaces.
    float PlaceLine(int first, int end) {
        float x = 0, visible = 0;
        int k = first;
        while (k < end) {
            const TextCharacter& c = Char(k);
            if (!Shapeable(c)) {
                float width = c.isSprite ? c.width : 0;
                Placed(k) = {x, width};
                x += width;
                ++k;
                continue;
            }
            int runEnd = RunEnd(k, end);
            x += PlaceRun(k, runEnd, x);
            k = runEnd;
        }
        for (int m = first; m < end; ++m) {
            if (!Char(m).isWhitespace) visible = std::max(visible, Placed(m).x + Placed(m).width);
        }
        return visible;
    }

    float PlaceRun(int first, int end, float x) {
        Font* font = Char(first).font;
        std::string text;
        float pieceX = 0;
        float pieceBase = Extra(first).pieceOffset;  // a line may start inside a piece
        for (int m = first; m < end; ++m) {
            if (m > first && Extra(m).pieceStart) {
                // Ideographs have whole-pixel advances and no kerning, so their
                // widths add up exactly; elsewhere the run is measured again.
                bool ideographs = Utf8::IsBreakAnywhere(Char(m - 1).codepoint) && Utf8::IsBreakAnywhere(Char(m).codepoint);
                pieceX = ideographs ? Placed(m - 1).x - x + Extra(m - 1).advance : static_cast<float>(font->Measure(text));
                pieceBase = 0;
            }
            Placed(m).x = x + pieceX + Extra(m).pieceOffset - pieceBase;
            text += Char(m).text;
        }
        float runWidth = static_cast<float>(font->Measure(text));
        for (int m = first; m < end; ++m) {
            float next = m + 1 < end ? Placed(m + 1).x : x + runWidth;
            Placed(m).width = std::max(0.0f, next - Placed(m).x);
        }
        return runWidth;
    }

    void Align() {
        auto& lines = _out._lines;
        float total = 0, widest = 0;
        for (const TextLine& line : lines) {
            total += line.height;
            widest = std::max(widest, line.width);
        }
        float boxWidth = _settings.width > 0 ? _settings.width : widest;
        float boxHeight = _settings.height > 0 ? _settings.height : total;
        float top = (boxHeight - total) * AlignFactor(_settings.verticalAlignment);
        for (std::size_t li = 0; li < lines.size(); ++li) {
            TextLine& line = lines[li];
            line.top = top;
            line.baseline = top + line.ascent;
            line.x = (boxWidth - line.width) * AlignFactor(_settings.alignment);
            top += line.height;
            for (int k = line.first; k < line.end; ++k) PlaceCharacter(Char(k), line, static_cast<int>(li));
        }
        for (TextRunSpan& run : _out._runs) {
            const TextLine& line = lines[static_cast<std::size_t>(run.line)];
            run.x += line.x;
            run.baseline = line.baseline;
        }
        if (_out._ellipsis && !lines.empty()) {
            const TextLine& last = lines.back();
            _out._ellipsis->x = last.x + last.width;
            _out._ellipsis->baseline = last.baseline;
        }
        _out._width = boxWidth;
        _out._height = boxHeight;
        _out._contentHeight = total;
    }

    void PlaceCharacter(TextCharacter& c, const TextLine& line, int lineIndex) {
        c.laidOut = true;
        c.line = lineIndex;
        c.x += line.x;
        c.baseline = line.baseline;
        if (c.isSprite) {
            c.y = line.baseline - c.height;
        } else if (c.font) {
            c.y = line.baseline - static_cast<float>(c.font->Ascent());
            c.height = static_cast<float>(c.font->Height());
        } else {
            c.y = line.top;
            c.height = line.ascent + line.descent;
        }
    }

    const TextLayoutSettings& _settings;
    FontSet& _fonts;
    const SpriteAsset* _sprites;
    TextLayout _out;
    std::vector<Measured> _measured;
    std::vector<Placement> _placed;
    std::vector<SettledLine> _settled;  // per line, when its placing is still in _placed
    int _first = 0;
    float _limit = Unbounded;
    int _lineStart = 0;
    float _lineWidth = 0;  // the current line's advances, trailing spaces included
};

TextLayout TextLayout::Build(const std::vector<RichTextRun>& runs, const TextLayoutSettings& settings, FontSet& fonts,
                             const SpriteAsset* sprites, int firstCharacter) {
    return TextLayoutBuilder(settings, fonts, sprites).Build(runs, firstCharacter);
}

}  // namespace engine
