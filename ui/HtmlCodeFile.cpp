#include "HtmlCodeFile.h"

#include <QRegularExpression>
#include <QSaveFile>
#include <QStringEncoder>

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
    QStringEncoder encoder("windows-1251", QStringConverter::Flag::Default);
    QByteArray bytes = encoder.encode(text);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return {};
}

} // namespace quor
