// Checks the date of every installed locale against the C library's own: for sampled stamps,
// the date part of SerialToText(), with the formats loaded through the platform's locale
// service, must equal what strftime("%x") prints in that locale.
//
//   kestrova_localecheck                    // every locale `locale -a` lists
//   kestrova_localecheck de_DE.UTF-8 th_TH  // these
//
// A locale whose short date has no pattern (its %x uses a conversion without pattern letters)
// is reported by name as unexpressible, not compared. Exits with 1 when any locale disagrees.
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "DateTimeText.h"
#include "PosixLocaleInfo.h"
#include "StampReading.h"

namespace {

// The ends of the range, the epoch, a leap day, single-digit days and months, and more spread
// over the whole range by a fixed sequence.
std::vector<std::int32_t> SampleStamps() {
    std::vector<std::int32_t> stamps = {std::numeric_limits<std::int32_t>::min(),
                                        std::numeric_limits<std::int32_t>::max(),
                                        0,
                                        -1,
                                        951'782'400,  // 2000-02-29 00:00:00
                                        1'234'567'890,
                                        1'700'000'000,
                                        -1'000'000'000};
    std::uint32_t state = 2'463'534'242;
    for (int k = 0; k < 400; ++k) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        stamps.push_back(static_cast<std::int32_t>(state));
    }
    return stamps;
}

std::vector<std::string> InstalledLocales() {
    std::vector<std::string> names;
    FILE* list = popen("locale -a", "r");
    if (list == nullptr) {
        return names;
    }
    char line[256];
    while (std::fgets(line, sizeof line, list) != nullptr) {
        std::string name(line);
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) {
            name.pop_back();
        }
        if (!name.empty()) {
            names.push_back(name);
        }
    }
    pclose(list);
    return names;
}

// Returns `text` in the character set `codeset` as UTF-8, or "?" when it cannot be converted.
std::string ToUtf8(const std::string& text, const char* codeset) {
    if (std::string_view(codeset) == "UTF-8") {
        return text;
    }
    const iconv_t converter = iconv_open("UTF-8", codeset);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return "?";
    }
    std::string converted(4 * text.size(), '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* out = converted.data();
    std::size_t outLeft = converted.size();
    const bool done =
        iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(converter);
    if (!done) {
        return "?";
    }
    converted.resize(converted.size() - outLeft);
    return converted;
}

// What strftime("%x") prints for `stamp` in `locale`, in UTF-8.
std::string CDate(locale_t locale, std::int32_t stamp) {
    const std::time_t seconds = stamp;
    std::tm fields{};
    gmtime_r(&seconds, &fields);
    char text[256];
    const std::size_t length = strftime_l(text, sizeof text, "%x", &fields, locale);
    return ToUtf8(std::string(text, length), nl_langinfo_l(_NL_TIME_CODESET, locale));
}

// Whether the date-time text `ours` begins with the date `date`, followed by nothing or by
// one blank and the time.
bool DatePartIs(const std::string& ours, const std::string& date) {
    return ours.starts_with(date) && (ours.size() == date.size() || ours[date.size()] == ' ');
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> names(argv + 1, argv + argc);
    if (names.empty()) {
        names = InstalledLocales();
    }
    const std::vector<std::int32_t> stamps = SampleStamps();

    std::vector<std::string> unreadable;
    std::vector<std::string> unexpressible;
    std::vector<std::string> disagreements;
    int agreed = 0;
    for (const std::string& name : names) {
        const locale_t locale = newlocale(LC_TIME_MASK, name.c_str(), locale_t{});
        if (locale == locale_t{}) {
            unreadable.push_back(name);
            continue;
        }
        const kestrova::TPosixLocaleInfo info(name);
        if (!info.GetLocaleInfo(kestrova::LOCALE_SSHORTDATE)) {
            unexpressible.push_back(
                name + " (%x is \"" +
                ToUtf8(nl_langinfo_l(D_FMT, locale), nl_langinfo_l(_NL_TIME_CODESET, locale)) +
                "\")");
            freelocale(locale);
            continue;
        }
        const kestrova::TPreparedFormats formats(kestrova::LoadRegionalFormats(info));
        bool agrees = true;
        for (const std::int32_t stamp : stamps) {
            const std::string ours =
                kestrova::SerialToText(kestrova::UnixStampToSerial(std::to_string(stamp)), formats);
            const std::string date = CDate(locale, stamp);
            if (!DatePartIs(ours, date)) {
                disagreements.push_back(name + ": stamp " + std::to_string(stamp) + " gives \"" +
                                        ours + "\", strftime(\"%x\") \"" + date + "\" (pattern \"" +
                                        formats.Formats().DatePatternShort + "\")");
                agrees = false;
                break;
            }
        }
        agreed += agrees ? 1 : 0;
        freelocale(locale);
    }

    const auto list = [](const char* what, const std::vector<std::string>& items) {
        std::printf("%s: %zu\n", what, items.size());
        for (const std::string& item : items) {
            std::printf("  %s\n", item.c_str());
        }
    };
    std::printf("locales listed: %zu, stamps per locale: %zu\n", names.size(), stamps.size());
    std::printf("checked: %zu, agreed: %d\n",
                names.size() - unreadable.size() - unexpressible.size(), agreed);
    list("disagreed", disagreements);
    list("unexpressible", unexpressible);
    list("unreadable", unreadable);
    return disagreements.empty() ? 0 : 1;
}
