#pragma once

#include <QObject>
#include <QString>

class QAudioOutput;
class QMediaPlayer;

namespace quor {

// Plays the user's audio file (WAV or MP3) once, in the background. Every error — no
// file, a missing file, a format that cannot be played — is ignored silently.
class AudioPlayer : public QObject {
    Q_OBJECT
public:
    explicit AudioPlayer(QObject *parent = nullptr);

    void setFileName(const QString &fileName) { m_fileName = fileName; }
    QString fileName() const { return m_fileName; }

    // Opens the file anew and plays it from the beginning; returns at once.
    void play();

    QMediaPlayer *player() const { return m_player; }

private:
    QString m_fileName;
    QMediaPlayer *m_player;
    QAudioOutput *m_output;
};

} // namespace quor
