#pragma once

#include "Settings.h"

#include <QAnyStringView>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <span>
#include <variant>

namespace quor {

// The one declaration of every option of the settings file. Loading, saving, change
// tracking and the settings notebook's binding of widgets (by control object name) are
// all driven by this table; adding an option is one entry here plus its field in
// Settings.

enum class OptionType {
    Bool, // "1" / "0" in the file; read as an integer, any non-zero is on
    Int, // signed 32-bit
    Int8, // unsigned 8-bit: keeps the low 8 bits of what is read or typed
    Text, // as typed
    List, // lines of a text box, stored as a hexadecimal dump
};

// How the notebook shows the option, and so which control value load and save use.
enum class ControlKind {
    CheckBox, // checked state
    RadioGroup, // index of the selected item
    ComboIndex, // index of the selected item
    ComboText, // the combo box's text, a whole number
    EditText, // the edit box's text: a number for Int/Int8, any text for Text
    TrackBar, // position 0 ... 255
    TextLines, // the lines of a multi-line text box
};

// What load and save do between the file's value and the record's value.
enum class Conversion {
    None,
    RandomDelayPercent, // file: item index 0-8; record: 1, 3, 5, 8, 10, 15, 20, 25, 30
    BlackListProcent, // file: item index; record: index * 10 + 10
    ItemIndexPlusOne, // file and record: the value; the combo box shows value - 1
};

// What a save does when a number's text is not a whole signed 32-bit number.
enum class BadTextAction {
    None, // the value does not come from a text
    Substitute, // take `value` into the record and the file; the control then shows it
    Pair, // as Substitute, and set the option `pairKey` to `pairValue` as well
    Stops, // the save stops with "''%s'' is not a valid integer value"
};

struct BadTextRule {
    BadTextAction action = BadTextAction::None;
    qint32 value = 0;
    const char *pairKey = nullptr;
    qint32 pairValue = 0;
};

// The Settings field an option fills; monostate for the lists and PatrolRegion.
using SettingsField = std::variant<std::monostate, bool Settings::*, qint32 Settings::*,
    quint8 Settings::*, QString Settings::*>;

struct OptionSpec {
    const char *key; // as a save writes it; looked up without regard to case
    OptionType type;
    qint32 defaultValue; // bool 0/1, the number as the file holds it; text and list: none
    const char *control; // the object name of the notebook's control
    ControlKind kind;
    SettingsField field;
    BadTextRule badText {};
    Conversion conversion = Conversion::None;
    // When set, the default is the value just read for this earlier option.
    const char *defaultFrom = nullptr;
    // The file's section: "" is the unnamed section "[]" of the key index; the server
    // addresses live in "[Server]".
    const char *section = "";
    // Text options: the value of a missing or empty key (nullptr: empty).
    const char *defaultText = nullptr;

    QString keyString() const { return QString::fromLatin1(key); }
    QString controlString() const { return QString::fromLatin1(control); }
    QString sectionString() const { return QString::fromLatin1(section); }
    QString defaultTextString() const { return QString::fromLatin1(defaultText); }
};

// All options: the 177 keys of the unnamed section in the order of the key index, then
// the three server addresses of "[Server]" (Game, Maker, Partner) and the two keys of
// "[Notify]" (Webhook, HistoryDays); the order a save writes them in.
std::span<const OptionSpec> options();
// How many options the unnamed section holds (the key index).
inline constexpr std::size_t kIndexOptionCount = 177;
// How many options the named sections ("[Server]", "[Notify]") hold after them.
inline constexpr std::size_t kSectionOptionCount = 5;

// The option with this key (compared without regard to case) or control name.
const OptionSpec *findOption(QAnyStringView key);
const OptionSpec *findOptionByControl(QStringView control);

// The record's value from the file's value (conversions and the int8 truncation).
qint32 fileToRecord(const OptionSpec &option, qint32 fileValue);

} // namespace quor
