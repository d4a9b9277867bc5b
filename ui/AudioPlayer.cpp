/*
 * Plays one local file at a time through a media player and an audio output that are both children
 * of this object.
 */
#include "AudioPlayer.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

namespace quor {

AudioPlayer::AudioPlayer(QObject *parent)
    : QObject(parent)
    , m_player(new QMediaPlayer(this))
    , m_output(new QAudioOutput(this))
{
    m_player->setAudioOutput(m_output);
}

void AudioPlayer::play()
{
    if (m_fileName.isEmpty() || !QFileInfo(m_fileName).isFile())
        return;
    m_player->stop();
    // Setting the source already in place does nothing, so it is cleared first.
    m_player->setSource(QUrl());
    m_player->setSource(QUrl::fromLocalFile(QFileInfo(m_fileName).absoluteFilePath()));
    m_player->play();
}

} // namespace quor
