#include "DateTimeText.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "PatternScanner.h"

namespace kestrova {

using detail::TName;
using detail::TNumber;
using detail::TPatternRef;

// One part of a prepared pattern: what the scanner told its recorder, to be told again to a
// renderer at every rendering.
struct TPatternStep {
    enum class TKind : unsigned char {
        Literal,
        DateSep,
        TimeSep,
        Number,
        Name,
        AmPmLetters,
        Pattern
    };
    TKind Kind = TKind::Literal;
    unsigned char What = 0;    // the TNumber, TName or TPatternRef
    unsigned char Digits = 0;  // minimum digits of a number
    std::uint32_t Offset = 0;  // of the literal text, or of the morning letters, in the text
    std::uint32_t Length = 0;
    std::uint32_t PmOffset = 0;  // of the afternoon letters
    std::uint32_t PmLength = 0;
};

struct TPreparedPattern {
    std::vector<TPatternStep> Steps;
    std::string Text;  // the literal texts the steps point into
};

// The four regional patterns, in TPatternRef order.
struct TPreparedPatterns {
    std::array<TPreparedPattern, 4> Patterns;
};

namespace {

// Patterns that name other patterns go this many levels deep; deeper ones render as nothing.
constexpr int MaxNesting = 2;

constexpr bool IsContinuationByte(char c) noexcept {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Text bounded to MaxTextBytes. A piece that does not fit is cut between characters and
// everything after it is dropped, so the text is always a prefix of the unbounded one.
class TBoundedText {
public:
    bool Full() const noexcept { return FRoom == 0; }

    void Append(std::string_view piece) noexcept {
        if (piece.size() > FRoom) {
            AppendCut(piece);
        } else if (piece.size() <= 2) {
            CopyShort(piece.data(), piece.size());
        } else {
            std::memcpy(End(), piece.data(), piece.size());
            FRoom -= piece.size();
        }
    }

    // Appends `value`, in [0, 99999], with at least `minDigits` digits, [1, 5].
    void AppendNumber(int value, int minDigits) noexcept {
        if (value < 100 && minDigits <= 2) {
            const std::size_t length = value < 10 && minDigits == 1 ? 1 : 2;
            AppendShort(&TwoDigits[2 * value + 2 - length], length);
            return;
        }
        std::array<char, 6> digits;
        std::size_t begin = digits.size();
        while (value >= 10) {
            begin -= 2;
            std::memcpy(&digits[begin], &TwoDigits[2 * (value % 100)], 2);
            value /= 100;
        }
        if (value > 0 || begin == digits.size()) {
            digits[--begin] = static_cast<char>('0' + value);
        }
        while (begin > 0 && digits.size() - begin < static_cast<std::size_t>(minDigits)) {
            digits[--begin] = '0';
        }
        AppendShort(digits.data() + begin, digits.size() - begin);
    }

    std::string Text() const { return std::string(FBuffer.data(), MaxTextBytes - FRoom - FCut); }

private:
    // "00" to "99", for writing numbers two digits at a time.
    static constexpr char TwoDigits[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";

    char* End() noexcept { return FBuffer.data() + (MaxTextBytes - FRoom); }

    // Appends a piece of at most 8 bytes.
    void AppendShort(const char* bytes, std::size_t length) noexcept {
        if (length > FRoom) {
            AppendCut(std::string_view(bytes, length));
            return;
        }
        char* out = End();
        for (std::size_t i = 0; i < length && i < 8; ++i) {
            out[i] = bytes[i];
        }
        FRoom -= length;
    }

    // Copies a piece of at most 2 bytes that fits: most pieces are a separator or two digits.
    void CopyShort(const char* bytes, std::size_t length) noexcept {
        char* out = End();
        if (length > 0) {
            out[0] = bytes[0];
        }
        if (length > 1) {
            out[1] = bytes[1];
        }
        FRoom -= length;
    }

    // Appends what fits of a piece that does not, cut between characters, and drops all
    // that comes after it.
    void AppendCut(std::string_view piece) noexcept {
        std::size_t length = FRoom;
        while (length > 0 && IsContinuationByte(piece[length])) {
            --length;
        }
        std::memcpy(End(), piece.data(), length);
        FCut += FRoom - length;  // a later piece finds no room and adds nothing here
        FRoom = 0;
    }

    std::array<char, MaxTextBytes> FBuffer;
    std::size_t FRoom = MaxTextBytes;  // bytes that may still be appended
    std::size_t FCut = 0;              // bytes left unused when a piece was cut
};

// Renders the parts of patterns for one moment into one bounded text.
class TRenderer {
public:
    TRenderer(TDateSerial serial, const TRegionalFormats& formats,
              const TPreparedPatterns* prepared)
        : FFields(DecodeSerial(serial)), FFormats(formats), FPrepared(prepared) {}

    // Renders `pattern` at nesting `level`, 1 for the outermost pattern.
    void RenderPattern(std::string_view pattern, int level);

    // Renders the short date, then one blank and the long time unless the moment is midnight to
    // the second, the two patterns one level below `level`.
    void RenderComposition(int level) {
        RenderRegional(TPatternRef::DateShort, level + 1);
        if (FFields.Hour != 0 || FFields.Minute != 0 || FFields.Second != 0) {
            FOut.Append(" ");
            RenderRegional(TPatternRef::TimeLong, level + 1);
        }
    }

    // Renders what a pattern at `level` names.
    void RenderReference(TPatternRef pattern, int level) {
        if (pattern == TPatternRef::Composition) {
            RenderComposition(level);
        } else {
            RenderRegional(pattern, level + 1);
        }
    }

    bool Full() const noexcept { return FOut.Full(); }
    void Literal(std::string_view text) noexcept { FOut.Append(text); }
    void DateSep() noexcept { Separator(FFormats.DateSep); }
    void TimeSep() noexcept { Separator(FFormats.TimeSep); }

    void Number(TNumber number, int minDigits) noexcept {
        FOut.AppendNumber(NumberValue(number), minDigits);
    }

    void Name(TName name) noexcept {
        switch (name) {
            case TName::DayAbbrev:
                return FOut.Append(FFormats.DayAbbrevs[FFields.DayOfWeek - 1]);
            case TName::DayName:
                return FOut.Append(FFormats.DayNames[FFields.DayOfWeek - 1]);
            case TName::MonthAbbrev:
                return FOut.Append(FFormats.MonthAbbrevs[FFields.Month - 1]);
            case TName::MonthName:
                return FOut.Append(FFormats.MonthNames[FFields.Month - 1]);
            case TName::AmPmText:
                return FOut.Append(Morning() ? FFormats.AmText : FFormats.PmText);
        }
    }

    void AmPmLetters(std::string_view am, std::string_view pm) noexcept {
        FOut.Append(Morning() ? am : pm);
    }

    std::string Text() const { return FOut.Text(); }

private:
    // Renders one of the four regional patterns at `level`, prepared when it can be.
    void RenderRegional(TPatternRef pattern, int level);

    void RenderPrepared(const TPreparedPattern& pattern, int level);

    bool Morning() const noexcept { return FFields.Hour < 12; }

    void Separator(char separator) noexcept {
        if (separator != '\0') {
            FOut.Append(std::string_view(&separator, 1));
        }
    }

    int NumberValue(TNumber number) const noexcept {
        switch (number) {
            case TNumber::Day:
                return FFields.Day;
            case TNumber::Month:
                return FFields.Month;
            case TNumber::YearOfCentury:
                return FFields.Year % 100;
            case TNumber::Year:
            case TNumber::EraYear:  // the Gregorian calendar's one era counts the plain year
                return FFields.Year;
            case TNumber::Hour:
                return FFields.Hour;
            case TNumber::HourOfHalfDay:
                return FFields.Hour % 12 == 0 ? 12 : FFields.Hour % 12;
            case TNumber::Minute:
                return FFields.Minute;
            case TNumber::Second:
                return FFields.Second;
            case TNumber::Millisecond:
                return FFields.Millisecond;
        }
        return 0;
    }

    const std::string& RegionalPattern(TPatternRef pattern) const noexcept {
        switch (pattern) {
            case TPatternRef::DateShort:
                return FFormats.DatePatternShort;
            case TPatternRef::DateLong:
                return FFormats.DatePatternLong;
            case TPatternRef::TimeShort:
                return FFormats.TimePatternShort;
            default:
                return FFormats.TimePatternLong;
        }
    }

    const TDateTimeFields FFields;
    const TRegionalFormats& FFormats;
    const TPreparedPatterns* const FPrepared;  // nothing: every pattern is scanned as it comes
    TBoundedText FOut;
};

// Renders what the scanner reads straight away.
class TRenderingHandler {
public:
    TRenderingHandler(TRenderer& renderer, int level) : FRenderer(renderer), FLevel(level) {}

    bool Done() const noexcept { return FRenderer.Full(); }
    void Literal(std::string_view text) noexcept { FRenderer.Literal(text); }
    void DateSep() noexcept { FRenderer.DateSep(); }
    void TimeSep() noexcept { FRenderer.TimeSep(); }
    void Number(TNumber number, int minDigits) noexcept { FRenderer.Number(number, minDigits); }
    void Name(TName name) noexcept { FRenderer.Name(name); }
    void AmPmLetters(std::string_view am, std::string_view pm) noexcept {
        FRenderer.AmPmLetters(am, pm);
    }
    void Pattern(TPatternRef pattern) { FRenderer.RenderReference(pattern, FLevel); }

private:
    TRenderer& FRenderer;
    const int FLevel;
};

// Records what the scanner reads as the steps of a prepared pattern.
class TRecordingHandler {
public:
    explicit TRecordingHandler(TPreparedPattern& prepared) : FPrepared(prepared) {}

    bool Done() const noexcept { return false; }
    void Literal(std::string_view text) {
        Add({.Kind = Kind::Literal, .Offset = Keep(text), .Length = Length(text)});
    }
    void DateSep() { Add({.Kind = Kind::DateSep}); }
    void TimeSep() { Add({.Kind = Kind::TimeSep}); }
    void Number(TNumber number, int minDigits) {
        Add({.Kind = Kind::Number,
             .What = static_cast<unsigned char>(number),
             .Digits = static_cast<unsigned char>(minDigits)});
    }
    void Name(TName name) { Add({.Kind = Kind::Name, .What = static_cast<unsigned char>(name)}); }
    void AmPmLetters(std::string_view am, std::string_view pm) {
        Add({.Kind = Kind::AmPmLetters,
             .Offset = Keep(am),
             .Length = Length(am),
             .PmOffset = Keep(pm),
             .PmLength = Length(pm)});
    }
    void Pattern(TPatternRef pattern) {
        Add({.Kind = Kind::Pattern, .What = static_cast<unsigned char>(pattern)});
    }

private:
    using Kind = TPatternStep::TKind;

    void Add(const TPatternStep& step) { FPrepared.Steps.push_back(step); }

    std::uint32_t Keep(std::string_view text) {
        const auto offset = static_cast<std::uint32_t>(FPrepared.Text.size());
        FPrepared.Text.append(text);
        return offset;
    }

    static std::uint32_t Length(std::string_view text) noexcept {
        return static_cast<std::uint32_t>(text.size());
    }

    TPreparedPattern& FPrepared;
};

void TRenderer::RenderPattern(std::string_view pattern, int level) {
    if (level > MaxNesting) {
        return;
    }
    TRenderingHandler handler(*this, level);
    detail::ScanPattern(pattern, handler);
}

void TRenderer::RenderRegional(TPatternRef pattern, int level) {
    if (FPrepared == nullptr) {
        RenderPattern(RegionalPattern(pattern), level);
    } else if (level <= MaxNesting) {
        RenderPrepared(FPrepared->Patterns[static_cast<std::size_t>(pattern)], level);
    }
}

void TRenderer::RenderPrepared(const TPreparedPattern& pattern, int level) {
    using Kind = TPatternStep::TKind;
    const std::string_view text = pattern.Text;
    for (const TPatternStep& step : pattern.Steps) {
        if (FOut.Full()) {
            return;
        }
        switch (step.Kind) {
            case Kind::Literal:
                Literal(text.substr(step.Offset, step.Length));
                break;
            case Kind::DateSep:
                DateSep();
                break;
            case Kind::TimeSep:
                TimeSep();
                break;
            case Kind::Number:
                Number(static_cast<TNumber>(step.What), step.Digits);
                break;
            case Kind::Name:
                Name(static_cast<TName>(step.What));
                break;
            case Kind::AmPmLetters:
                AmPmLetters(text.substr(step.Offset, step.Length),
                            text.substr(step.PmOffset, step.PmLength));
                break;
            case Kind::Pattern:
                RenderReference(static_cast<TPatternRef>(step.What), level);
                break;
        }
    }
}

TPreparedPattern Prepare(std::string_view pattern) {
    TPreparedPattern prepared;
    TRecordingHandler handler(prepared);
    detail::ScanPattern(pattern, handler);
    return prepared;
}

}  // namespace

TPreparedFormats::TPreparedFormats(TRegionalFormats formats)
    : FFormats(std::move(formats)),
      FPrepared(std::make_shared<const TPreparedPatterns>(TPreparedPatterns{{
          Prepare(FFormats.DatePatternShort),
          Prepare(FFormats.DatePatternLong),
          Prepare(FFormats.TimePatternShort),
          Prepare(FFormats.TimePatternLong),
      }})) {}

std::string RenderPattern(std::string_view pattern, TDateSerial serial,
                          const TRegionalFormats& formats) {
    TRenderer renderer(serial, formats, nullptr);
    renderer.RenderPattern(pattern, 1);
    return renderer.Text();
}

std::string SerialToText(TDateSerial serial, const TRegionalFormats& formats) {
    TRenderer renderer(serial, formats, nullptr);
    renderer.RenderComposition(1);
    return renderer.Text();
}

std::string SerialToText(TDateSerial serial, const TPreparedFormats& formats) {
    TRenderer renderer(serial, formats.Formats(), formats.FPrepared.get());
    renderer.RenderComposition(1);
    return renderer.Text();
}

}  // namespace kestrova
