// Fuzzes RenderPattern() and SerialToText() with a pattern, a serial and regional formats all
// drawn from the input, one item per line (a line that is not there keeps the default):
//
//   1      the serial, as std::from_chars reads a double ("25569.5", "nan", "-1e300")
//   2      the pattern
//   3      the date separator and the time separator, one byte each
//   4-7    DatePatternShort, DatePatternLong, TimePatternShort, TimePatternLong
//   8-9    AmText, PmText
//   10-47  MonthAbbrevs, MonthNames, DayAbbrevs, DayNames
//
// Promises checked: every text is at most MaxTextBytes long, and is valid UTF-8 when every
// text it is made from is; prepared formats render as the formats themselves; patterns that name
// other patterns nest two levels deep and no deeper. The depth is seen from outside: each of the
// four regional patterns is made to begin with a marker, so a text holds exactly one marker per
// pattern reference at the first level.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "DateTimeText.h"
#include "FuzzSupport.h"

namespace {

using kestrova::MaxTextBytes;
using kestrova::TDateSerial;
using kestrova::TRegionalFormats;
using kestrova::fuzz::IsValidUtf8;
using kestrova::fuzz::Require;

constexpr char Marker = '\x01';

struct TRenderInput {
    TDateSerial Serial = 25'569.5;
    std::string Pattern;
    TRegionalFormats Formats;
};

// Every text of the formats, the separators as one-byte texts.
std::vector<std::string_view> Texts(const TRegionalFormats& formats) {
    std::vector<std::string_view> texts = {
        std::string_view(&formats.DateSep, formats.DateSep == '\0' ? 0 : 1),
        std::string_view(&formats.TimeSep, formats.TimeSep == '\0' ? 0 : 1),
        formats.DatePatternShort,
        formats.DatePatternLong,
        formats.TimePatternShort,
        formats.TimePatternLong,
        formats.AmText,
        formats.PmText};
    for (const auto* names : {&formats.MonthAbbrevs, &formats.MonthNames}) {
        texts.insert(texts.end(), names->begin(), names->end());
    }
    for (const auto* names : {&formats.DayAbbrevs, &formats.DayNames}) {
        texts.insert(texts.end(), names->begin(), names->end());
    }
    return texts;
}

// The texts of the formats that the input sets, in the order of the lines from line 4 on.
std::vector<std::string*> SettableTexts(TRegionalFormats& formats) {
    std::vector<std::string*> texts = {&formats.DatePatternShort, &formats.DatePatternLong,
                                       &formats.TimePatternShort, &formats.TimePatternLong,
                                       &formats.AmText,           &formats.PmText};
    for (auto* names : {&formats.MonthAbbrevs, &formats.MonthNames}) {
        for (std::string& name : *names) {
            texts.push_back(&name);
        }
    }
    for (auto* names : {&formats.DayAbbrevs, &formats.DayNames}) {
        for (std::string& name : *names) {
            texts.push_back(&name);
        }
    }
    return texts;
}

TRenderInput ReadInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> lines = kestrova::fuzz::SplitLines(data, size);
    TRenderInput input;
    if (lines.size() > 0) {
        std::from_chars(lines[0].data(), lines[0].data() + lines[0].size(), input.Serial);
    }
    if (lines.size() > 1) {
        input.Pattern = lines[1];
    }
    if (lines.size() > 2 && lines[2].size() > 0) {
        input.Formats.DateSep = lines[2][0];
    }
    if (lines.size() > 2 && lines[2].size() > 1) {
        input.Formats.TimeSep = lines[2][1];
    }
    const std::vector<std::string*> texts = SettableTexts(input.Formats);
    for (std::size_t k = 0; k < texts.size() && k + 3 < lines.size(); ++k) {
        *texts[k] = lines[k + 3];
    }
    return input;
}

// The formats with every marker byte replaced by "?", and each regional pattern led by a marker.
TRegionalFormats WithMarkers(TRegionalFormats formats) {
    for (std::string* text : SettableTexts(formats)) {
        std::replace(text->begin(), text->end(), Marker, '?');
    }
    for (char* sep : {&formats.DateSep, &formats.TimeSep}) {
        if (*sep == Marker) {
            *sep = '?';
        }
    }
    for (std::string* pattern : {&formats.DatePatternShort, &formats.DatePatternLong,
                                 &formats.TimePatternShort, &formats.TimePatternLong}) {
        pattern->insert(0, std::string{'\'', Marker, '\''});
    }
    return formats;
}

// How many regional patterns `pattern` names outside quotes: a d run of five or more and a t
// run name one, a c run names the short date and, unless the moment is midnight to the second,
// the long time.
std::size_t References(std::string_view pattern, bool hasTime) {
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\'' || c == '"') {
            const std::size_t close = pattern.find(c, i + 1);
            i = close == std::string_view::npos ? pattern.size() : close + 1;
            continue;
        }
        std::size_t end = i + 1;
        while (end < pattern.size() && pattern[end] == c) {
            ++end;
        }
        if ((c == 'd' || c == 'D') && end - i >= 5) {
            count += 1;
        } else if (c == 't' || c == 'T') {
            count += 1;
        } else if (c == 'c' || c == 'C') {
            count += hasTime ? 2 : 1;
        }
        i = end;
    }
    return count;
}

void CheckText(const std::string& text, bool inputIsUtf8) {
    Require(text.size() <= MaxTextBytes, "a text is at most MaxTextBytes long");
    Require(!inputIsUtf8 || IsValidUtf8(text), "a text made of UTF-8 is UTF-8");
}

// Whether a text was certainly not cut: a cut of UTF-8 pieces leaves at most three bytes free.
bool Uncut(const std::string& text) {
    return text.size() + 3 < MaxTextBytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TRenderInput input = ReadInput(data, size);
    const std::vector<std::string_view> texts = Texts(input.Formats);
    const bool inputIsUtf8 =
        IsValidUtf8(input.Pattern) && std::all_of(texts.begin(), texts.end(), IsValidUtf8);

    CheckText(kestrova::RenderPattern(input.Pattern, input.Serial, input.Formats), inputIsUtf8);
    const std::string text = kestrova::SerialToText(input.Serial, input.Formats);
    CheckText(text, inputIsUtf8);
    Require(kestrova::SerialToText(input.Serial, kestrova::TPreparedFormats(input.Formats)) == text,
            "prepared formats render as the formats they were made from");

    const TRegionalFormats marked = WithMarkers(input.Formats);
    const kestrova::TDateTimeFields fields = kestrova::DecodeSerial(input.Serial);
    const bool hasTime = fields.Hour != 0 || fields.Minute != 0 || fields.Second != 0;

    std::string pattern = input.Pattern;
    std::replace(pattern.begin(), pattern.end(), Marker, '?');
    const std::string rendered = kestrova::RenderPattern(pattern, input.Serial, marked);
    const auto markers =
        static_cast<std::size_t>(std::count(rendered.begin(), rendered.end(), Marker));
    const std::size_t references = References(pattern, hasTime);
    Require(markers <= references, "a regional pattern names no other pattern");
    Require(!(inputIsUtf8 && Uncut(rendered)) || markers == references,
            "each pattern named by the outermost one is rendered");

    const std::string composed = kestrova::SerialToText(input.Serial, marked);
    const auto composedMarkers =
        static_cast<std::size_t>(std::count(composed.begin(), composed.end(), Marker));
    Require(composedMarkers <= (hasTime ? 2u : 1u), "the composition nests two levels deep");
    Require(!(inputIsUtf8 && Uncut(composed)) || composedMarkers == (hasTime ? 2u : 1u),
            "the composition renders the short date and, with a time, the long time");
    return 0;
}
