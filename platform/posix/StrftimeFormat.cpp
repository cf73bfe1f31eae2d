#include "StrftimeFormat.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace kestrova {
namespace {

// One piece of a format: a conversion, or a run of the format's own text.
struct TFormatPiece {
    char Letter = '\0';     // the conversion letter; '\0' for text
    std::string Modifiers;  // for a conversion, what stands between % and the letter (%-d: "-")
    std::string Text;       // for text, the text
};

using TPieces = std::vector<TFormatPiece>;

void AppendText(TPieces& pieces, std::string_view text) {
    if (pieces.empty() || pieces.back().Letter != '\0') {
        pieces.push_back({});
    }
    pieces.back().Text += text;
}

// Returns the format that a shorthand conversion stands for, or nothing for any other.
std::optional<std::string_view> ShorthandOf(char letter,
                                            std::optional<std::string_view> ampmFormat) {
    switch (letter) {
        case 'T':
            return "%H:%M:%S";
        case 'R':
            return "%H:%M";
        case 'D':
            return "%m/%d/%y";
        case 'F':
            return "%Y-%m-%d";
        case 'r':
            return ampmFormat;
        default:
            return std::nullopt;
    }
}

bool IsModifier(char c) {
    return c == '-' || c == '_' || c == '0' || c == '^' || c == '#' || c == 'E' || c == 'O' ||
           (c >= '1' && c <= '9');
}

// Appends the pieces of `format` to `pieces`, the shorthands replaced by what they stand for; %r
// only when `ampmFormat` is given, and not within it.
void Split(std::string_view format, std::optional<std::string_view> ampmFormat, TPieces& pieces) {
    std::size_t i = 0;
    while (i < format.size()) {
        const std::size_t percent = std::min(format.find('%', i), format.size());
        if (percent > i) {
            AppendText(pieces, format.substr(i, percent - i));
        }
        if (percent + 1 >= format.size()) {
            if (percent < format.size()) {
                AppendText(pieces, "%");
            }
            return;
        }
        std::size_t letter = percent + 1;
        while (letter + 1 < format.size() && IsModifier(format[letter])) {
            ++letter;
        }
        const std::string_view modifiers = format.substr(percent + 1, letter - percent - 1);
        const char c = format[letter];
        const auto shorthand = ShorthandOf(c, ampmFormat);
        if (c == '%' && modifiers.empty()) {
            AppendText(pieces, "%");
        } else if (shorthand && modifiers.empty()) {
            Split(*shorthand, std::nullopt, pieces);
        } else {
            pieces.push_back({c, std::string(modifiers), {}});
        }
        i = letter + 1;
    }
}

// Whether the century `century` and the year of the century `year` side by side write the year,
// in the Western digits or the locale's own (O).
bool WriteTheYear(const TFormatPiece& century, const TFormatPiece& year) {
    const auto plainOrOwnDigits = [](const TFormatPiece& piece) {
        return piece.Modifiers.empty() || piece.Modifiers == "O";
    };
    return century.Letter == 'C' && year.Letter == 'y' && plainOrOwnDigits(century) &&
           plainOrOwnDigits(year);
}

// Replaces each century followed by its year of the century (%C%y, %OC%Oy) with the year (%Y).
void JoinCenturyAndYear(TPieces& pieces) {
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        if (WriteTheYear(pieces[i], pieces[i + 1])) {
            pieces[i] = {'Y', {}, {}};
            pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        }
    }
}

TPieces PiecesOf(std::string_view format, std::optional<std::string_view> ampmFormat) {
    TPieces pieces;
    Split(format, ampmFormat, pieces);
    JoinCenturyAndYear(pieces);
    return pieces;
}

// What stands between % and the letter of a conversion, in the order strftime reads it: flags,
// a field width, then E (the locale's era) or O (the locale's own digits).
struct TModifiers {
    char Pad = '\0';           // the last of the flags '-', '_', '0'; '\0' when none is given
    bool CaseChanged = false;  // '^' or '#'
    bool Width = false;        // a field width is given
    char Alternative = '\0';   // 'E', 'O', or '\0'
};

// Returns the modifiers that `text` spells, or nothing when strftime would not read them.
std::optional<TModifiers> ModifiersOf(std::string_view text) {
    TModifiers modifiers;
    std::size_t i = 0;
    for (; i < text.size() && std::string_view("-_0^#").find(text[i]) != std::string_view::npos;
         ++i) {
        if (text[i] == '^' || text[i] == '#') {
            modifiers.CaseChanged = true;
        } else {
            modifiers.Pad = text[i];
        }
    }
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        modifiers.Width = true;
    }
    if (i < text.size() && (text[i] == 'E' || text[i] == 'O')) {
        modifiers.Alternative = text[i++];
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    return modifiers;
}

// Whether strftime reads the modifiers of `piece` and they leave it a form that pattern letters
// write: no field width, no era form (E). The locale's own digits (O) are read as Western ones.
bool HasPlainModifiers(const TFormatPiece& piece) {
    const auto modifiers = ModifiersOf(piece.Modifiers);
    return modifiers && !modifiers->Width && modifiers->Alternative != 'E';
}

bool IsHour(const TFormatPiece& piece) {
    const bool hourLetter =
        piece.Letter == 'H' || piece.Letter == 'k' || piece.Letter == 'I' || piece.Letter == 'l';
    return hourLetter && HasPlainModifiers(piece);
}

// The morning/afternoon marker; a case flag changes only its case.
bool IsMarker(const TFormatPiece& piece) {
    return (piece.Letter == 'p' || piece.Letter == 'P') && HasPlainModifiers(piece) &&
           ModifiersOf(piece.Modifiers)->Alternative == '\0';
}

bool IsConversion(const TFormatPiece& piece) {
    return piece.Letter != '\0';
}

// Returns the text between the conversion at `from` and the conversion after it.
std::optional<std::string> TextAfter(const TPieces& pieces, TPieces::const_iterator from) {
    if (from == pieces.end() || from + 1 == pieces.end()) {
        return std::nullopt;
    }
    if (IsConversion(from[1])) {
        return std::string();
    }
    if (from + 2 == pieces.end()) {
        return std::nullopt;
    }
    return from[1].Text;
}

// Writes a pattern: tokens as they are, the format's own text quoted where it would otherwise be
// read as tokens.
class TPatternWriter {
public:
    void Token(std::string_view token) {
        Close();
        if (!FPattern.empty() && FPattern.back() == token.front()) {
            FPattern += "''";  // keeps two tokens of one letter from reading as one run
        }
        FPattern += token;
    }

    void Plain(char c) {
        Close();
        FPattern += c;
    }

    void Quoted(char c) {
        if (c == '\'') {
            Close();
            FPattern += "\"'\"";
            return;
        }
        if (!FOpen) {
            FPattern += '\'';
            FOpen = true;
        }
        FPattern += c;
    }

    std::string Finish() {
        Close();
        return std::move(FPattern);
    }

private:
    void Close() {
        if (FOpen) {
            FPattern += '\'';
            FOpen = false;
        }
    }

    std::string FPattern;
    bool FOpen = false;  // a quoted run is open
};

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

void WriteText(std::string_view text, bool slashIsSeparator, TPatternWriter& writer) {
    for (const char c : text) {
        const bool isToken = IsAsciiLetter(c) || c == '\'' || c == '"' || c == ':' ||
                             (c == '/' && !slashIsSeparator);
        if (isToken) {
            writer.Quoted(c);
        } else {
            writer.Plain(c);
        }
    }
}

// A number of the date as strftime writes it, and the pattern letters that write it alike. An
// empty token: no pattern letters write that form.
struct TDateNumber {
    char Letter;
    char DefaultPad;              // '0': zeros; '_': a blank, which no pattern letter writes
    std::string_view ZeroPadded;  // %d, %0e
    std::string_view Unpadded;    // %-d; also %e, its blank left out
    std::string_view Era;         // %Ey: the year of the era, written as the year
    bool OwnDigits;               // %Od: the locale's own digits, written as Western ones
};

constexpr TDateNumber DateNumbers[] = {
    // Day:
    {'d', '0', "dd", "d", "", true},
    {'e', '_', "dd", "d", "", true},
    // Month:
    {'m', '0', "mm", "m", "", true},
    // Year: %C alone has no pattern letters; %EC is the era's name.
    {'y', '0', "yy", "", "yyyy", true},
    {'Y', '0', "yyyy", "", "yyyy", false},
    {'C', '0', "", "", "gg", false},
};

// Returns the pattern letters that write `number` as the conversion with `modifiers` does; empty
// when there are none. The case flags change no digit, but they do change the era's name (%^EC).
std::string_view DateNumberTokenOf(const TDateNumber& number, const TModifiers& modifiers) {
    if (modifiers.Width) {
        return {};
    }
    if (modifiers.Alternative == 'E') {
        const bool nameRecased = modifiers.CaseChanged && number.Letter == 'C';
        return modifiers.Pad == '\0' && !nameRecased ? number.Era : std::string_view();
    }
    if (modifiers.Alternative == 'O' && !number.OwnDigits) {
        return {};
    }
    const char pad = modifiers.Pad == '\0' ? number.DefaultPad : modifiers.Pad;
    if (pad == '0') {
        return number.ZeroPadded;
    }
    if (pad == '-' || number.DefaultPad == '_') {
        return number.Unpadded;
    }
    return {};
}

// Returns the pattern letters of a day or month name, or nothing for any other letter.
std::optional<std::string_view> DateNameTokenOf(char letter) {
    switch (letter) {
        case 'a':
            return "ddd";
        case 'A':
            return "dddd";
        case 'b':
        case 'h':
            return "mmm";
        case 'B':
            return "mmmm";
        default:
            return std::nullopt;
    }
}

// Returns the pattern letters of a date conversion, or nothing when there are none. Names take
// no modifiers: a case flag changes their case, O their grammatical form.
std::optional<std::string_view> DateTokenOf(const TFormatPiece& piece) {
    const auto modifiers = ModifiersOf(piece.Modifiers);
    if (!modifiers) {
        return std::nullopt;
    }
    const auto number = std::ranges::find(DateNumbers, piece.Letter, &TDateNumber::Letter);
    if (number != std::ranges::end(DateNumbers)) {
        const std::string_view token = DateNumberTokenOf(*number, *modifiers);
        return token.empty() ? std::nullopt : std::optional(token);
    }
    return piece.Modifiers.empty() ? DateNameTokenOf(piece.Letter) : std::nullopt;
}

}  // namespace

std::optional<std::string> DatePatternOf(std::string_view format) {
    const bool slashIsSeparator = DateSeparatorOf(format) == "/";
    TPatternWriter writer;
    for (const TFormatPiece& piece : PiecesOf(format, std::nullopt)) {
        if (!IsConversion(piece)) {
            WriteText(piece.Text, slashIsSeparator, writer);
            continue;
        }
        const auto token = DateTokenOf(piece);
        if (!token) {
            return std::nullopt;
        }
        writer.Token(*token);
    }
    return writer.Finish();
}

std::optional<std::string> DateSeparatorOf(std::string_view format) {
    const TPieces pieces = PiecesOf(format, std::nullopt);
    return TextAfter(pieces, std::find_if(pieces.begin(), pieces.end(), IsConversion));
}

std::optional<std::string> TimeSeparatorOf(std::string_view format, std::string_view ampmFormat) {
    const TPieces pieces = PiecesOf(format, ampmFormat);
    return TextAfter(pieces, std::find_if(pieces.begin(), pieces.end(), IsHour));
}

std::optional<THourForm> HourFormOf(std::string_view format, std::string_view ampmFormat) {
    const TPieces pieces = PiecesOf(format, ampmFormat);
    const auto hour = std::find_if(pieces.begin(), pieces.end(), IsHour);
    if (hour == pieces.end()) {
        return std::nullopt;
    }
    const bool zeroPadded = hour->Letter == 'H' || hour->Letter == 'I';
    const char pad = ModifiersOf(hour->Modifiers)->Pad;  // the last flag, as strftime reads them
    const bool padded = pad == '\0' ? zeroPadded : pad == '0';
    return THourForm{hour->Letter == 'H' || hour->Letter == 'k', padded};
}

std::optional<bool> MarkerBeforeHour(std::string_view format, std::string_view ampmFormat) {
    const TPieces pieces = PiecesOf(format, ampmFormat);
    const auto hour = std::find_if(pieces.begin(), pieces.end(), IsHour);
    const auto marker = std::find_if(pieces.begin(), pieces.end(), IsMarker);
    if (hour == pieces.end() || marker == pieces.end()) {
        return std::nullopt;
    }
    return marker < hour;
}

}  // namespace kestrova
