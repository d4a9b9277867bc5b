#include "SettingsStore.h"

#include "AtomicFile.h"
#include "ControlValues.h"
#include "DatedLists.h"
#include "IniDocument.h"
#include "IniValues.h"
#include "OptionTable.h"
#include "platform/SecretBox.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace quor {
namespace {

bool isPassword(const OptionSpec &option)
{
    // The key alone decides, whatever the section, so an option with this key in another section
    // would be encrypted too.
    return qstrcmp(option.key, "Password") == 0;
}

// The record's number for an option (used for the defaults taken from another option).
qint32 recordNumber(const Settings &settings, const OptionSpec &option)
{
    return std::visit(
        [&settings]<typename F>(F field) -> qint32 {
            // Text options and options without a record field have no number and give 0; a bool
            // gives 0 or 1.
            if constexpr (std::is_same_v<F,
                              std::monostate> || std::is_same_v<F, QString Settings::*>)
                return 0;
            else
                return static_cast<qint32>(settings.*field);
        },
        option.field);
}

void setRecordNumber(Settings &settings, const OptionSpec &option, qint32 value)
{
    std::visit(
        [&settings, value]<typename F>(F field) {
            // Any nonzero number makes a bool true, and a quint8 field keeps the low eight bits,
            // so 300 becomes 44. A text field or an absent one is left alone without an error.
            if constexpr (std::is_same_v<F, bool Settings::*>)
                settings.*field = value != 0;
            else if constexpr (std::is_same_v<F, qint32 Settings::*>)
                settings.*field = value;
            else if constexpr (std::is_same_v<F, quint8 Settings::*>)
                settings.*field = static_cast<quint8>(value & 0xFF);
        },
        option.field);
}

void setRecordText(Settings &settings, const OptionSpec &option, const QString &text)
{
    if (const auto *field = std::get_if<QString Settings::*>(&option.field))
        settings.**field = text;
}

int itemOffset(const OptionSpec &option)
{
    // Such options count items from 1 in the file while the control counts from 0: index 2 is
    // saved as 3, and loading 3 selects index 2. Load subtracts this offset and save adds it, so
    // both must use this function.
    return option.conversion == Conversion::ItemIndexPlusOne ? 1 : 0;
}

QString withoutTrailingSlash(QString address)
{
    // Takes off every slash at the end, so "/" alone becomes empty and serverFrom() then falls
    // back to the default.
    while (address.endsWith(u'/'))
        address.chop(1);
    return address;
}

} // namespace

Settings::Settings()
{
    // Table order matters: an option with defaultFrom copies the record's number of another
    // option, which must already have been set by an earlier turn of this loop. That number is in
    // record form and skips fileToRecord().
    for (const OptionSpec &option : options()) {
        if (option.type == OptionType::Text)
            setRecordText(*this, option, option.defaultTextString());
        if (option.type == OptionType::Text || option.type == OptionType::List)
            continue;
        const qint32 value = option.defaultFrom
            ? recordNumber(*this, *findOption(QLatin1StringView(option.defaultFrom)))
            : fileToRecord(option, option.defaultValue);
        setRecordNumber(*this, option, value);
    }
}

QString passwordNotOpenedMessage()
{
    return QStringLiteral("Сохранённый пароль не удалось расшифровать (ключ потерян или "
                          "заменён). Введите пароль заново в настройках (Общие > Автологин).");
}

SettingsStore::SettingsStore(
    ControlValues &controls, SecretBox &secrets, QString filePath, QObject *parent)
    : QObject(parent)
    , m_controls(controls)
    , m_secrets(secrets)
    , m_filePath(std::move(filePath))
{
    // Values that load() itself puts into the controls can raise the mark through this connection
    // too, which is why load() clears it after its loop.
    connect(&m_controls, &ControlValues::valueChanged, this, [this] { setUnsaved(true); });
}

SettingsStore::~SettingsStore() = default;

ServerAddresses SettingsStore::defaultServer()
{
    return serverFrom(Settings());
}

ServerAddresses SettingsStore::serverFrom(const Settings &settings)
{
    // An empty address is no address: the placeholder shows the user where to set it.
    const Settings defaults;
    const auto address = [](const QString &typed, const QString &fallback) {
        const QString value = withoutTrailingSlash(typed.trimmed());
        return value.isEmpty() ? fallback : value;
    };
    return { address(settings.Game, defaults.Game), address(settings.Maker, defaults.Maker),
        address(settings.Partner, defaults.Partner) };
}

QString SettingsStore::tooLargeReason(qint64 size)
{
    return QStringLiteral("Файл слишком большой: %1 МБ, а файл настроек не бывает больше "
                          "%2 МБ.")
        .arg(QString::number(double(size) / (1024 * 1024), 'f', 1))
        .arg(LargestFile / (1024 * 1024));
}

SettingsStore::ReadOutcome SettingsStore::readFile(IniDocument &doc, QString *reason) const
{
    const QFileInfo info(m_filePath);
    if (!info.exists())
        return ReadOutcome::Missing;
    QFile file(m_filePath);
    if (info.isDir()) {
        *reason = QStringLiteral("Это папка, а не файл.");
        return ReadOutcome::Unreadable;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return ReadOutcome::Unreadable;
    }
    // A file far beyond any real one (a broken disk, a runaway script) is not read: its
    // decoded copies would cost ten times its size in memory. It is kept as it is.
    const QByteArray bytes = file.read(LargestFile + 1);
    if (file.error() != QFileDevice::NoError) {
        *reason = file.errorString();
        return ReadOutcome::Unreadable;
    }
    if (bytes.size() > LargestFile || info.size() > LargestFile) {
        *reason = tooLargeReason(std::max<qint64>(info.size(), bytes.size()));
        return ReadOutcome::Unreadable;
    }
    doc = IniDocument::parse(bytes);
    return ReadOutcome::Read;
}

void SettingsStore::setSessionAccount(const SessionAccount &account)
{
    m_session = account;
    takeServer();
}

void SettingsStore::takeServer()
{
    m_savedServer = serverFrom(m_settings);
    if (!m_session) {
        m_server = m_savedServer;
        return;
    }
    // Assigned in place: the bot keeps references to the record and the addresses.
    m_server = m_session->server;
    m_settings.Email = m_session->email;
    m_settings.Password = m_session->password;
    m_settings.PasswordNotOpened = false;
}

SettingsStore::Result SettingsStore::load()
{
    Result result = loadFile();
    takeServer();
    return result;
}

SettingsStore::Result SettingsStore::save()
{
    // However the save ends (also when it stops at a bad text), the session account
    // stays in the record.
    Result result = saveFile();
    takeServer();
    return result;
}

SettingsStore::Result SettingsStore::loadFile()
{
    IniDocument doc;
    QString reason;
    Result result;
    // A later load that reads the file lifts the refusal to save.
    m_loadFailed = readFile(doc, &reason) == ReadOutcome::Unreadable;
    if (m_loadFailed) {
        result.error = QStringLiteral("Не удалось прочитать файл настроек \"%1\". %2\n"
                                      "Бот работает с настройками по умолчанию. Чтобы не "
                                      "затереть этот файл, настройки не будут сохраняться до "
                                      "перезапуска программы.")
                           .arg(m_filePath, reason);
    }
    for (const OptionSpec &option : options())
        loadOption(option, doc);
    takeServer();

    emitPopupSettings();
    emit audioFileLoaded(m_settings.AudioFile);
    setUnsaved(false);
    checkDeveloperMode();
    cleanDatedLists();
    return result;
}

void SettingsStore::loadOption(const OptionSpec &option, const IniDocument &doc)
{
    const QString control = option.controlString();
    const std::optional<QString> raw = doc.value(option.sectionString(), option.keyString());
    switch (option.type) {
    case OptionType::List:
        m_controls.setLines(control, raw ? IniValues::decodeList(*raw) : QStringList());
        return;
    case OptionType::Text: {
        QString text = raw.value_or(QString());
        if (text.isEmpty())
            text = option.defaultTextString();
        if (isPassword(option)) {
            m_unopenedPassword.clear();
            if (const auto sealed = IniValues::fromHexStrict(text)) {
                if (const auto plain = m_secrets.unprotect(*sealed)) {
                    text = QString::fromUtf8(*plain);
                } else if (text == text.toUpper() && m_secrets.hasSealedShape(*sealed)) {
                    // Written sealed (upper-case hex of the box's shape), but the key that
                    // sealed it is gone: no password at all rather than the sealed text as
                    // one. The file keeps it until a new password is saved, so a key
                    // brought back opens it again.
                    m_unopenedPassword = text;
                    text.clear();
                }
            }
            // Anything else is a plain password written by an older file; the next save
            // protects it.
            m_settings.PasswordNotOpened = !m_unopenedPassword.isEmpty();
        }
        setRecordText(m_settings, option, text);
        m_controls.setText(control, text);
        return;
    }
    case OptionType::Bool:
    case OptionType::Int:
    case OptionType::Int8:
        break;
    }
    const qint32 fallback = option.defaultFrom
        ? recordNumber(m_settings, *findOption(QLatin1StringView(option.defaultFrom)))
        : option.defaultValue;
    qint32 value = raw ? IniValues::parseInteger(*raw).value_or(fallback) : fallback;
    if (option.type == OptionType::Int8)
        value &= 0xFF;
    setRecordNumber(m_settings, option, fileToRecord(option, value));
    switch (option.kind) {
    case ControlKind::CheckBox:
        m_controls.setChecked(control, value != 0);
        break;
    case ControlKind::RadioGroup:
    case ControlKind::ComboIndex:
    case ControlKind::TrackBar:
        m_controls.setIndex(control, value - itemOffset(option));
        break;
    case ControlKind::ComboText:
    case ControlKind::EditText:
    case ControlKind::TextLines:
        m_controls.setText(control, QString::number(value));
        break;
    }
}

SettingsStore::Result SettingsStore::saveFile()
{
    Result result;
    IniDocument doc;
    QString reason;
    // A file that cannot be read is never replaced, but the values are taken into the
    // record all the same, as when the file cannot be written.
    const bool unreadable = !m_loadFailed && readFile(doc, &reason) == ReadOutcome::Unreadable;
    for (const OptionSpec &option : options()) {
        if (!saveOption(option, doc, &result.error)) {
            result.control = option.controlString();
            return result;
        }
    }
    showSavedNumbers(doc);
    takeServer();

    emitPopupSettings();
    if (m_loadFailed) {
        result.error
            = QStringLiteral("Настройки не сохранены: файл \"%1\" не удалось прочитать "
                             "при запуске программы, и сохранение заменило бы его "
                             "настройками по умолчанию. Проверьте доступ к файлу и "
                             "перезапустите программу. До тех пор новые значения действуют, "
                             "но не сохраняются.")
                  .arg(m_filePath);
        return result;
    }
    if (unreadable) {
        result.error
            = QStringLiteral("Настройки не сохранены: не удалось прочитать файл \"%1\". %2")
                  .arg(m_filePath, reason);
        return result;
    }
    if (!writeFileAtomically(m_filePath, doc.serialize(), &reason)) {
        result.error = QStringLiteral("Cannot create file \"%1\". %2").arg(m_filePath, reason);
        return result;
    }
    setUnsaved(false);
    checkDeveloperMode();
    cleanDatedLists();
    return result;
}

bool SettingsStore::saveOption(const OptionSpec &option, IniDocument &doc, QString *error)
{
    const QString control = option.controlString();
    switch (option.type) {
    case OptionType::List:
        doc.setValue(option.sectionString(), option.keyString(),
            IniValues::encodeList(m_controls.lines(control)));
        return true;
    case OptionType::Text: {
        const QString text = m_controls.text(control);
        setRecordText(m_settings, option, text);
        QString stored = text;
        if (isPassword(option) && !text.isEmpty()) {
            QString reason;
            const auto sealed = m_secrets.protect(text.toUtf8(), &reason);
            if (!sealed) {
                *error = QStringLiteral("Настройки не сохранены: не удалось защитить пароль "
                                        "для хранения. %1")
                             .arg(reason);
                return false;
            }
            stored = IniValues::toHex(*sealed);
            m_unopenedPassword.clear();
        } else if (isPassword(option)) {
            // The field left empty keeps a sealed password that did not open, as it was.
            stored = m_unopenedPassword;
        }
        if (isPassword(option))
            m_settings.PasswordNotOpened = !m_unopenedPassword.isEmpty();
        doc.setValue(option.sectionString(), option.keyString(), stored);
        return true;
    }
    case OptionType::Bool:
        setNumber(option, m_controls.checked(control) ? 1 : 0, doc);
        return true;
    case OptionType::Int:
    case OptionType::Int8:
        break;
    }
    if (option.kind != ControlKind::EditText && option.kind != ControlKind::ComboText) {
        setNumber(option, m_controls.index(control) + itemOffset(option), doc);
        return true;
    }
    const QString text = m_controls.text(control);
    if (const auto number = IniValues::parseInteger(text)) {
        setNumber(option, *number, doc);
        return true;
    }
    const BadTextRule &rule = option.badText;
    switch (rule.action) {
    case BadTextAction::Pair:
        setNumber(option, rule.value, doc);
        setNumber(*findOption(QLatin1StringView(rule.pairKey)), rule.pairValue, doc);
        return true;
    case BadTextAction::Substitute:
        setNumber(option, rule.value, doc);
        return true;
    case BadTextAction::None:
    case BadTextAction::Stops:
        break;
    }
    *error = QStringLiteral("''%1'' is not a valid integer value").arg(text);
    return false;
}

void SettingsStore::showSavedNumbers(const IniDocument &doc)
{
    for (const OptionSpec &option : options()) {
        if (option.type != OptionType::Int && option.type != OptionType::Int8)
            continue;
        if (option.kind != ControlKind::EditText && option.kind != ControlKind::ComboText)
            continue;
        const std::optional<QString> saved = doc.value(option.sectionString(), option.keyString());
        const QString control = option.controlString();
        if (saved && m_controls.text(control) != *saved)
            m_controls.setText(control, *saved);
    }
}

void SettingsStore::setNumber(const OptionSpec &option, qint32 fileValue, IniDocument &doc)
{
    // Masking comes before both writes so that the record and the file agree: 300 is stored as 44
    // in each.
    if (option.type == OptionType::Int8)
        fileValue &= 0xFF;
    setRecordNumber(m_settings, option, fileToRecord(option, fileValue));
    doc.setValue(option.sectionString(), option.keyString(), QString::number(fileValue));
}

void SettingsStore::cleanDatedLists()
{
    for (const char *name : kDatedLists) {
        const QString control = QString::fromLatin1(name);
        const QStringList lines = m_controls.lines(control);
        const QStringList cleaned = cleanDatedList(lines, m_dates);
        // Cleaning only drops lines, so an equal count means nothing changed. Skipping setLines()
        // then avoids a needless changed mark.
        if (cleaned.size() != lines.size())
            m_controls.setLines(control, cleaned);
    }
}

void SettingsStore::checkDeveloperMode()
{
    if (m_settings.DeveloperMode)
        return;
    if (m_controls.lines(QStringLiteral("WhiteListNicks"))
            .contains(QStringLiteral("DeveloperMode"))) {
        m_settings.DeveloperMode = true;
        emit developerModeSwitchedOn();
    }
}

void SettingsStore::setUnsaved(bool unsaved)
{
    // Listeners hear only real switches, not every further edit.
    if (m_unsaved == unsaved)
        return;
    m_unsaved = unsaved;
    emit unsavedChangesChanged(unsaved);
}

void SettingsStore::emitPopupSettings()
{
    // The product is taken in 64 bits because 3,000,000 seconds would overflow an int; it is then
    // held at the largest int, and a negative delay becomes 0.
    const qint64 stayMs = qint64(m_settings.DelayStayPopupMsg) * 1000;
    emit popupSettingsApplied(
        int(qBound<qint64>(0, stayMs, qint64(std::numeric_limits<int>::max()))),
        m_settings.StartAlphaBlend);
}

} // namespace quor
