#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>

#include <gtest/gtest.h>

namespace quor::test {

// The history lines written to `out` so far, without their time ("time  #  message"); the
// file stays positioned at its end for what is written next.
inline QStringList outputLines(std::FILE *out)
{
    std::fflush(out);
    std::rewind(out);
    QByteArray bytes;
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, out)) > 0)
        bytes.append(buffer, qsizetype(read));
    std::fseek(out, 0, SEEK_END);
    QStringList result;
    for (const QString &line : QString::fromUtf8(bytes).split('\n', Qt::SkipEmptyParts)) {
        const qsizetype hash = line.indexOf(QStringLiteral("  #  "));
        EXPECT_GT(hash, 0) << line.toStdString(); // a time before it
        result << line.mid(hash + 5);
    }
    return result;
}

} // namespace quor::test
