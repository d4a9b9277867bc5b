// Plays a real WAV and a real MP3 to their end. Both files are made here: a WAV of
// silence and a sequence of silent MPEG-1 Layer III frames.
#include "AudioPlayer.h"

#include <QApplication>
#include <QMediaPlayer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace quor {

namespace {

QByteArray silentWav(int milliseconds)
{
    const quint32 rate = 8000;
    const quint32 dataSize = rate * quint32(milliseconds) / 1000 * 2;
    QByteArray wav;
    auto u32 = [&wav](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        wav.append(b, 4);
    };
    auto u16 = [&wav](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        wav.append(b, 2);
    };
    wav.append("RIFF");
    u32(36 + dataSize);
    wav.append("WAVEfmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    wav.append("data");
    u32(dataSize);
    wav.append(QByteArray(int(dataSize), '\0'));
    return wav;
}

// MPEG-1 Layer III, 32 kbit/s, 44.1 kHz, mono: 104-byte frames whose side information
// and main data are all zero, which decode to silence (26 ms each).
QByteArray silentMp3(int frames)
{
    QByteArray frame(104, '\0');
    frame[0] = char(0xFF);
    frame[1] = char(0xFB);
    frame[2] = char(0x10);
    frame[3] = char(0xC0);
    QByteArray mp3;
    for (int i = 0; i < frames; ++i)
        mp3.append(frame);
    return mp3;
}

} // namespace

class AudioTest : public QObject {
    Q_OBJECT
private:
    void playsToTheEnd(const QString &name, const QByteArray &bytes, int times = 1)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        AudioPlayer audio;
        audio.setFileName(path);
        bool ended = false;
        bool played = false;
        connect(audio.player(), &QMediaPlayer::mediaStatusChanged, this,
            [&](QMediaPlayer::MediaStatus status) {
                if (status == QMediaPlayer::BufferedMedia)
                    played = true;
                if (status == QMediaPlayer::EndOfMedia)
                    ended = true;
            });
        for (int i = 0; i < times; ++i) {
            ended = played = false;
            audio.play();
            QTRY_VERIFY_WITH_TIMEOUT(ended, 15000);
            QVERIFY(played);
            QCOMPARE(audio.player()->error(), QMediaPlayer::NoError);
        }
    }

private slots:
    void wavReachesTheEnd() { playsToTheEnd(QStringLiteral("chime.wav"), silentWav(300)); }
    void mp3ReachesTheEnd() { playsToTheEnd(QStringLiteral("chime.mp3"), silentMp3(20)); }

    void eachCallPlaysAgainFromTheBeginning()
    {
        playsToTheEnd(QStringLiteral("again.wav"), silentWav(200), 2);
    }

    // No file, a missing file, a file that is no sound: nothing is shown, nothing is
    // thrown, the player is not even handed what does not exist, and the next good file
    // plays to its end.
    void errorsAreIgnoredAndTheNextFilePlays()
    {
        AudioPlayer audio;
        audio.play(); // no file chosen
        QVERIFY(audio.player()->source().isEmpty());
        QCOMPARE(audio.player()->playbackState(), QMediaPlayer::StoppedState);
        audio.setFileName(QStringLiteral("/nonexistent/sound.wav"));
        audio.play();
        QVERIFY(audio.player()->source().isEmpty());
        QCOMPARE(audio.player()->playbackState(), QMediaPlayer::StoppedState);

        QTemporaryDir dir;
        QFile junk(dir.filePath(QStringLiteral("junk.mp3")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("this is no sound at all");
        junk.close();
        audio.setFileName(junk.fileName());
        audio.play();
        QCOMPARE(audio.player()->source(), QUrl::fromLocalFile(junk.fileName()));
        QTRY_VERIFY_WITH_TIMEOUT(audio.player()->error() != QMediaPlayer::NoError
                || audio.player()->mediaStatus() == QMediaPlayer::InvalidMedia,
            15000);
        for (const QWidget *widget : QApplication::topLevelWidgets())
            QVERIFY2(!widget->isVisible(), "no box or window for a player error");

        QFile good(dir.filePath(QStringLiteral("good.wav")));
        QVERIFY(good.open(QIODevice::WriteOnly));
        good.write(silentWav(200));
        good.close();
        audio.setFileName(good.fileName());
        bool ended = false;
        connect(audio.player(), &QMediaPlayer::mediaStatusChanged, this,
            [&ended](QMediaPlayer::MediaStatus status) {
                if (status == QMediaPlayer::EndOfMedia)
                    ended = true;
            });
        audio.play();
        QTRY_VERIFY_WITH_TIMEOUT(ended, 15000);
        QCOMPARE(audio.player()->error(), QMediaPlayer::NoError);
    }
};

} // namespace quor

QTEST_MAIN(quor::AudioTest)
#include "AudioTest.moc"
