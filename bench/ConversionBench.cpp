// The conversion against what a user would reach for instead, in one run: the stamp parse
// beside std::from_chars and strtol, the rendering and the whole conversion beside the C
// library's strftime, ICU's DateFormat and Qt's QLocale, and the conversion from GMT through
// the system's own time zone (the C library's, in several zones) beside localtime_r. Every peer
// produces the same value or the same text as ours, and is stopped with an error when it does
// not. Ours renders with the formats prepared once, as the program holds them.
//
// Names are Group/Who/Case; scripts/bench.sh pairs ours with the peers by group and case.
#include <benchmark/benchmark.h>

#include <unicode/dtfmtsym.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>

#include <locale.h>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>

#include "ConvertStamp.h"
#include "DateTimeText.h"
#include "StampReading.h"
#include "SystemServices.h"

namespace {

using kestrova::TDateSerial;
using kestrova::TRegionalFormats;

constexpr std::string_view DecimalStamp = "1700000000";  // 2023-11-14 22:13:20 UTC
constexpr std::string_view HexStamp = "$6553F100";       // the same second
constexpr std::string_view InvalidStamp = "12:00";
constexpr std::time_t Stamp = 1'700'000'000;

// What the default formats print for Stamp, and the German formats; strftime's form of the
// default formats.
constexpr std::string_view DefaultText = "11/14/23 10:13:20 pm";
constexpr std::string_view GermanText = "14.11.2023 22:13:20";
constexpr const char* DefaultFormat = "%-m/%-d/%y %-I:%M:%S %P";

// The regional formats of de_DE, as the locale gives them.
TRegionalFormats GermanFormats() {
    TRegionalFormats formats;
    formats.DateSep = '.';
    formats.DatePatternShort = "dd.mm.yyyy";
    formats.DatePatternLong = "dddd, d. mmmm yyyy";
    formats.AmText = "";
    formats.PmText = "";
    formats.TimePatternShort = "hh:mm";
    formats.TimePatternLong = "hh:mm:ss";
    formats.MonthAbbrevs = {"Jan", "Feb", "M\xC3\xA4r", "Apr", "Mai", "Jun",
                            "Jul", "Aug", "Sep",        "Okt", "Nov", "Dez"};
    formats.MonthNames = {"Januar", "Februar", "M\xC3\xA4rz", "April",   "Mai",      "Juni",
                          "Juli",   "August",  "September",   "Oktober", "November", "Dezember"};
    formats.DayAbbrevs = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    formats.DayNames = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                        "Donnerstag", "Freitag", "Samstag"};
    return formats;
}

// Stops `state` with an error unless `text` is `expected`.
bool Agrees(benchmark::State& state, std::string_view text, std::string_view expected) {
    if (text != expected) {
        state.SkipWithError(
            ("produces \"" + std::string(text) + "\", not \"" + std::string(expected) + "\"")
                .c_str());
        return false;
    }
    return true;
}

TDateSerial SerialOfSeconds(std::int32_t seconds) {
    return seconds / 86'400.0 + kestrova::UnixEpochSerial;
}

// The Unix seconds of `text` by std::from_chars, base 10 or, after "$", base 16.
bool FromChars(std::string_view text, std::time_t& seconds) {
    int base = 10;
    if (text.starts_with('$')) {
        text.remove_prefix(1);
        base = 16;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return false;
    }
    seconds = value;
    return true;
}

bool Strtol(const char* text, int base, std::time_t& seconds) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, base);
    if (errno != 0 || end == text || *end != '\0' || value < INT32_MIN || value > INT32_MAX) {
        return false;
    }
    seconds = value;
    return true;
}

std::string Strftime(const char* format, const std::tm& fields) {
    char text[64];
    return std::string(text, std::strftime(text, sizeof text, format, &fields));
}

// The parse.

void ParseOurs(benchmark::State& state, std::string_view text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(kestrova::UnixStampToSerial(text));
    }
}
BENCHMARK_CAPTURE(ParseOurs, Decimal, DecimalStamp)->Name("Parse/UnixStampToSerial/Decimal");
BENCHMARK_CAPTURE(ParseOurs, Hexadecimal, HexStamp)->Name("Parse/UnixStampToSerial/Hexadecimal");

void ParseOursInvalid(benchmark::State& state) {
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(kestrova::UnixStampToSerial(InvalidStamp));
        } catch (const kestrova::EConvertError& error) {
            benchmark::DoNotOptimize(error.what());
        }
    }
}
BENCHMARK(ParseOursInvalid)->Name("Parse/UnixStampToSerial/Invalid");

void ParseFromChars(benchmark::State& state, std::string_view text) {
    for (auto _ : state) {
        std::time_t seconds = 0;
        benchmark::DoNotOptimize(FromChars(text, seconds) ? SerialOfSeconds(seconds) : 0.0);
    }
}
BENCHMARK_CAPTURE(ParseFromChars, Decimal, DecimalStamp)->Name("Parse/from_chars/Decimal");
BENCHMARK_CAPTURE(ParseFromChars, Hexadecimal, HexStamp)->Name("Parse/from_chars/Hexadecimal");
BENCHMARK_CAPTURE(ParseFromChars, Invalid, InvalidStamp)->Name("Parse/from_chars/Invalid");

void ParseStrtol(benchmark::State& state, const char* text, int base) {
    for (auto _ : state) {
        std::time_t seconds = 0;
        benchmark::DoNotOptimize(Strtol(text, base, seconds) ? SerialOfSeconds(seconds) : 0.0);
    }
}
BENCHMARK_CAPTURE(ParseStrtol, Decimal, "1700000000", 10)->Name("Parse/strtol/Decimal");
BENCHMARK_CAPTURE(ParseStrtol, Hexadecimal, "6553F100", 16)->Name("Parse/strtol/Hexadecimal");
BENCHMARK_CAPTURE(ParseStrtol, Invalid, "12:00", 10)->Name("Parse/strtol/Invalid");

// The rendering of one moment.

// Ours with the formats prepared once, as the program holds them.
void RenderOurs(benchmark::State& state, const TRegionalFormats& loaded,
                std::string_view expected) {
    const kestrova::TPreparedFormats formats(loaded);
    const TDateSerial serial = kestrova::UnixStampToSerial(DecimalStamp);
    if (!Agrees(state, kestrova::SerialToText(serial, formats), expected)) {
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(kestrova::SerialToText(serial, formats));
    }
}
BENCHMARK_CAPTURE(RenderOurs, Default, TRegionalFormats{}, DefaultText)
    ->Name("Render/SerialToText/Default");
BENCHMARK_CAPTURE(RenderOurs, German, GermanFormats(), GermanText)
    ->Name("Render/SerialToText/German");

// gmtime_r and strftime, in the C locale with the default formats' form, or in de_DE with %x %X.
void RenderStrftime(benchmark::State& state, const char* localeName, const char* format,
                    std::string_view expected) {
    const locale_t locale = newlocale(LC_ALL_MASK, localeName, nullptr);
    if (locale == nullptr) {
        state.SkipWithError("locale not installed");
        return;
    }
    // The C locale is the program's own from the start: only another one is switched to.
    const bool own = std::string_view(localeName) == "C";
    const locale_t previous = own ? locale : uselocale(locale);
    std::tm fields{};
    gmtime_r(&Stamp, &fields);
    if (Agrees(state, Strftime(format, fields), expected)) {
        for (auto _ : state) {
            gmtime_r(&Stamp, &fields);
            benchmark::DoNotOptimize(Strftime(format, fields));
        }
    }
    if (!own) {
        uselocale(previous);
    }
    freelocale(locale);
}
BENCHMARK_CAPTURE(RenderStrftime, Default, "C", "%-m/%-d/%y %-I:%M:%S %P", DefaultText)
    ->Name("Render/gmtime_r+strftime/Default");
BENCHMARK_CAPTURE(RenderStrftime, German, "de_DE.UTF-8", "%x %X", GermanText)
    ->Name("Render/gmtime_r+strftime/German");

// ICU's date format, made once and reused; with `parse`, from_chars reads the stamp first.
void RenderIcu(benchmark::State& state, const char* localeName, const char16_t* pattern,
               bool lowerMarkers, bool parse, std::string_view expected) {
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString(pattern), icu::Locale(localeName), status);
    if (lowerMarkers) {
        icu::DateFormatSymbols symbols(icu::Locale(localeName), status);
        const icu::UnicodeString markers[] = {u"am", u"pm"};
        symbols.setAmPmStrings(markers, 2);
        format.setDateFormatSymbols(symbols);
    }
    format.setTimeZone(*icu::TimeZone::getGMT());
    if (U_FAILURE(status)) {
        state.SkipWithError(u_errorName(status));
        return;
    }
    const UDate moment = static_cast<UDate>(Stamp) * 1000.0;
    icu::UnicodeString text;
    std::string utf8;
    if (!Agrees(state, format.format(moment, text).toUTF8String(utf8), expected)) {
        return;
    }
    for (auto _ : state) {
        std::time_t seconds = Stamp;
        if (parse && !FromChars(DecimalStamp, seconds)) {
            break;
        }
        text.remove();
        utf8.clear();
        format.format(static_cast<UDate>(seconds) * 1000.0, text).toUTF8String(utf8);
        benchmark::DoNotOptimize(utf8);
    }
}
BENCHMARK_CAPTURE(RenderIcu, Default, "en_US", u"M/d/yy h:mm:ss a", true, false, DefaultText)
    ->Name("Render/ICU/Default");
BENCHMARK_CAPTURE(RenderIcu, German, "de_DE", u"dd.MM.yyyy HH:mm:ss", false, false, GermanText)
    ->Name("Render/ICU/German");
BENCHMARK_CAPTURE(RenderIcu, Local, "en_US", u"M/d/yy h:mm:ss a", true, true, DefaultText)
    ->Name("Convert/from_chars+ICU/Local");

// Qt's QLocale; with `parse`, from_chars reads the stamp first.
void RenderQt(benchmark::State& state, QLocale::Language language, const char* format, bool parse,
              std::string_view expected) {
    const QLocale locale(language);
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(Stamp, QTimeZone::utc());
    const QString pattern = QString::fromLatin1(format);
    if (!Agrees(state, locale.toString(moment, pattern).toStdString(), expected)) {
        return;
    }
    for (auto _ : state) {
        if (!parse) {
            benchmark::DoNotOptimize(locale.toString(moment, pattern).toStdString());
            continue;
        }
        std::time_t seconds = 0;
        if (!FromChars(DecimalStamp, seconds)) {
            break;
        }
        const QDateTime parsed = QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
        benchmark::DoNotOptimize(locale.toString(parsed, pattern).toStdString());
    }
}
BENCHMARK_CAPTURE(RenderQt, Default, QLocale::C, "M/d/yy h:mm:ss ap", false, DefaultText)
    ->Name("Render/QLocale/Default");
BENCHMARK_CAPTURE(RenderQt, German, QLocale::German, "dd.MM.yyyy HH:mm:ss", false, GermanText)
    ->Name("Render/QLocale/German");
BENCHMARK_CAPTURE(RenderQt, Local, QLocale::C, "M/d/yy h:mm:ss ap", true, DefaultText)
    ->Name("Convert/from_chars+QLocale/Local");

// The whole conversion, stamp text to date-time text.

void ConvertOurs(benchmark::State& state) {
    const kestrova::TPreparedFormats formats;
    const auto outcome =
        kestrova::ConvertStamp(DecimalStamp, false, kestrova::SystemTimeZone(), formats);
    if (!Agrees(state, outcome.Text, DefaultText)) {
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            kestrova::ConvertStamp(DecimalStamp, false, kestrova::SystemTimeZone(), formats));
    }
}
BENCHMARK(ConvertOurs)->Name("Convert/ConvertStamp/Local");

// from_chars, then gmtime_r (the stamp's calendar reading), then strftime in the C locale.
void ConvertStrftime(benchmark::State& state, const char* format, std::string_view expected) {
    const auto convert = [&] {
        std::time_t seconds = 0;
        std::tm fields{};
        if (!FromChars(DecimalStamp, seconds)) {
            return std::string();
        }
        gmtime_r(&seconds, &fields);
        return Strftime(format, fields);
    };
    if (!Agrees(state, convert(), expected)) {
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(convert());
    }
}
BENCHMARK_CAPTURE(ConvertStrftime, Local, DefaultFormat, DefaultText)
    ->Name("Convert/from_chars+gmtime_r+strftime/Local");
BENCHMARK_CAPTURE(ConvertStrftime, LocalXX, "%x %X", "11/14/23 22:13:20")
    ->Name("Convert/from_chars+gmtime_r+strftime(%x %X)/Local");

// The conversion from GMT, through the system's time zone: TZ names `zone`, or, unset, the
// system's own zone file is the zone.

// Sets TZ to `zone`, or unsets it.
void UseZone(const char* zone) {
    if (zone == nullptr) {
        unsetenv("TZ");
    } else {
        setenv("TZ", zone, 1);
    }
    tzset();
}

// The text of Stamp moved by the zone's offset now, as ours gives it: the bias in force at the
// moment of the conversion, whatever the stamp's date.
std::string ShiftedByOffsetNow() {
    const std::time_t now = std::time(nullptr);
    std::tm fields{};
    localtime_r(&now, &fields);
    const std::time_t shifted = Stamp + fields.tm_gmtoff;
    gmtime_r(&shifted, &fields);
    return Strftime(DefaultFormat, fields);
}

void ConvertOursGmt(benchmark::State& state, const char* zone) {
    UseZone(zone);
    const kestrova::TPreparedFormats formats;
    const kestrova::TimeZoneSource& system = kestrova::SystemTimeZone();
    if (!Agrees(state, kestrova::ConvertStamp(DecimalStamp, true, system, formats).Text,
                ShiftedByOffsetNow())) {
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(kestrova::ConvertStamp(DecimalStamp, true, system, formats));
    }
}

// from_chars, then localtime_r in the zone, then strftime in the C locale. With `readZone`,
// tzset first, as a program does that sees the zone changed at its next conversion: with TZ
// unset, the C library then looks at /etc/localtime anew.
void ConvertLocaltime(benchmark::State& state, const char* zone, bool readZone) {
    UseZone(zone);
    const auto convert = [readZone] {
        std::time_t seconds = 0;
        std::tm fields{};
        if (!FromChars(DecimalStamp, seconds)) {
            return std::string();
        }
        if (readZone) {
            tzset();
        }
        localtime_r(&seconds, &fields);
        return Strftime(DefaultFormat, fields);
    };
    std::tm fields{};
    localtime_r(&Stamp, &fields);
    if (!Agrees(state, convert(), Strftime(DefaultFormat, fields))) {
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(convert());
    }
}

// Case name and TZ of the zones the conversion from GMT is measured in.
constexpr std::pair<const char*, const char*> GmtZones[] = {
    {"GmtSystemZone", nullptr},
    {"GmtNewYork", "America/New_York"},
    {"GmtBerlin", "Europe/Berlin"},
    {"GmtKolkata", "Asia/Kolkata"},
    {"GmtUtc", "UTC"},
};

void RegisterGmtConversions() {
    for (const auto& [name, zone] : GmtZones) {
        benchmark::RegisterBenchmark(("Convert/ConvertStamp/" + std::string(name)).c_str(),
                                     ConvertOursGmt, zone);
        benchmark::RegisterBenchmark(
            ("Convert/from_chars+localtime_r+strftime/" + std::string(name)).c_str(),
            ConvertLocaltime, zone, false);
        benchmark::RegisterBenchmark(
            ("Convert/from_chars+tzset+localtime_r+strftime/" + std::string(name)).c_str(),
            ConvertLocaltime, zone, true);
    }
}

}  // namespace

int main(int argc, char** argv) {
    RegisterGmtConversions();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
