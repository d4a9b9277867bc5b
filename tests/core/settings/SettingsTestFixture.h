#pragma once

#include "platform/SecretBoxSodium.h"
#include "settings/ControlValues.h"
#include "settings/Cp1251.h"
#include "settings/DateTimeText.h"
#include "settings/IniValues.h"
#include "settings/OptionTable.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace quor::test {

// A settings store on a temporary folder: the file "Quor.ini", the user's key in "key/",
// dates in the Russian formats.
class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        store = makeStore(controls);
    }

    std::unique_ptr<SettingsStore> makeStore(ControlValues &values)
    {
        auto s = std::make_unique<SettingsStore>(values, secrets, path());
        s->setDateTimeText(russian);
        return s;
    }

    QString path() const { return dir.filePath(QStringLiteral("Quor.ini")); }

    void writeFile(const QByteArray &bytes) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readFile() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The file's lines (Windows-1251, CR LF), the last empty line included.
    QStringList fileLines() const
    {
        QStringList lines = QString::fromLatin1(readFile()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.back().isEmpty())
            lines.pop_back();
        return lines;
    }

    // The value of a key of the unnamed section as written, or a null string.
    QString writtenValue(const char *key) const
    {
        const QString prefix = QString::fromLatin1(key) + u'=';
        for (const QString &line : fileLines()) {
            if (line.startsWith(prefix))
                return line.mid(prefix.size());
        }
        return {};
    }

    QTemporaryDir dir;
    SecretBoxSodium secrets { dir.filePath(QStringLiteral("key")) };
    DateTimeText russian { QLocale(QLocale::Russian, QLocale::Russia) };
    ControlValues controls;
    std::unique_ptr<SettingsStore> store;
};

inline QByteArray crlf(const char *text)
{
    return QByteArray(text).replace("\n", "\r\n");
}

} // namespace quor::test
