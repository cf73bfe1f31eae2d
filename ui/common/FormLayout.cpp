#include "FormLayout.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace kestrova {

namespace {

struct TField {
    std::string Value;
    bool Quoted = false;  // a text: it stood in double quotes, which are removed
};

// Splits one line into blank-separated words and double-quoted texts. Returns nothing for a
// quote that is not closed, or one that stands inside a word.
std::optional<std::vector<TField>> SplitFields(std::string_view line) {
    std::vector<TField> fields;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t\r", at);
        if (at == std::string_view::npos) {
            return fields;
        }
        if (line[at] == '"') {
            const std::size_t close = line.find('"', at + 1);
            if (close == std::string_view::npos) {
                return std::nullopt;
            }
            fields.push_back({std::string(line.substr(at + 1, close - at - 1)), true});
            at = close + 1;
        } else {
            const std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
            const std::string_view word = line.substr(at, end - at);
            if (word.find('"') != std::string_view::npos) {
                return std::nullopt;
            }
            fields.push_back({std::string(word), false});
            at = end;
        }
    }
}

// Whether `fields` has the shape `shape` spells, one letter a field: 'w' a word, 't' a text.
bool HasShape(const std::vector<TField>& fields, std::string_view shape) {
    return fields.size() == shape.size() &&
           std::equal(fields.begin(), fields.end(), shape.begin(),
                      [](const TField& field, char kind) { return field.Quoted == (kind == 't'); });
}

std::optional<int> ReadNumber(const std::string& field) {
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size()) {
        return std::nullopt;
    }
    return value;
}

// Reads left, top, width and height from fields[first, first + 4); a width or height below 0 is
// no box.
bool ReadBox(const std::vector<TField>& fields, std::size_t first, TControlLayout& box) {
    int* const targets[] = {&box.Left, &box.Top, &box.Width, &box.Height};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto number = ReadNumber(fields[first + i].Value);
        if (!number) {
            return false;
        }
        *targets[i] = *number;
    }
    return box.Width >= 0 && box.Height >= 0;
}

// Reads a control's tab order: a number from 0, or "-" for none.
bool ReadTabOrder(const TField& field, TControlLayout& control) {
    if (field.Value == "-") {
        return true;
    }
    const auto tabOrder = ReadNumber(field.Value);
    if (!tabOrder || *tabOrder < 0) {
        return false;
    }
    control.TabOrder = *tabOrder;
    return true;
}

// Whether the controls have names of their own and tab orders of their own below their count.
bool ControlsAreDistinct(const std::vector<TControlLayout>& controls) {
    std::set<std::string_view> names;
    std::set<int> tabOrders;
    for (const TControlLayout& control : controls) {
        if (!names.insert(control.Name).second) {
            return false;
        }
        if (control.TabOrder >= 0 && (control.TabOrder >= static_cast<int>(controls.size()) ||
                                      !tabOrders.insert(control.TabOrder).second)) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<TFormLayout> ReadFormLayout(std::string_view text) {
    TFormLayout layout;
    bool haveForm = false;
    bool haveFont = false;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#') {
            continue;
        }
        const auto fields = SplitFields(line);
        if (!fields) {
            return std::nullopt;
        }
        const std::string& kind = fields->front().Value;
        if (kind == "Form" && HasShape(*fields, "wwwwwwt") && !haveForm) {
            layout.Form = {
                .Name = (*fields)[1].Value, .ClassName = "Form", .Text = (*fields)[6].Value};
            if (!ReadBox(*fields, 2, layout.Form)) {
                return std::nullopt;
            }
            haveForm = true;
        } else if (kind == "Font" && HasShape(*fields, "wtw") && !haveFont) {
            const auto height = ReadNumber((*fields)[2].Value);
            if (!height) {
                return std::nullopt;
            }
            layout.FontName = (*fields)[1].Value;
            layout.FontHeight = *height;
            haveFont = true;
        } else if (kind == "Control" && HasShape(*fields, "wwwwwwwwt")) {
            TControlLayout control{.Name = (*fields)[1].Value,
                                   .ClassName = (*fields)[2].Value,
                                   .Text = (*fields)[8].Value};
            if (!ReadBox(*fields, 3, control) || !ReadTabOrder((*fields)[7], control)) {
                return std::nullopt;
            }
            layout.Controls.push_back(std::move(control));
        } else {
            return std::nullopt;
        }
    }
    if (!haveForm || !haveFont || !ControlsAreDistinct(layout.Controls)) {
        return std::nullopt;
    }
    return layout;
}

}  // namespace kestrova
