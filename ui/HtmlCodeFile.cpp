#include "HtmlCodeFile.h"

#include "settings/Cp1251.h"

#include <QRegularExpression>
#include <QSaveFile>

namespace quor {

QString writeHtmlCodeFile(const QString &path, const QString &pageText)
{
    QString text;
    if (!pageText.isEmpty()) {
        QStringList lines = pageText.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        if (lines.size() > 1 && lines.last().isEmpty())
            lines.removeLast();
        text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    }
    // The project's own code page table: the platform's converter yields nothing where
    // the system's Qt has no ICU.
    const QByteArray bytes = Cp1251::encode(text);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return {};
}

} // namespace quor
