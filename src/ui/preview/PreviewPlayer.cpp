#include "ui/preview/PreviewPlayer.h"

#include <QAudioOutput>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <QVideoWidget>

namespace kestrix::ui {

PreviewPlayer::PreviewPlayer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MediaPlayer1"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    const auto addButton = [&](const QString& name, QStyle::StandardPixmap icon,
                               const QString& tip) {
        auto* button = new QToolButton(this);
        button->setObjectName(name);
        button->setIcon(style()->standardIcon(icon));
        button->setToolTip(tip);
        layout->addWidget(button);
        return button;
    };
    play_ = addButton(QStringLiteral("PlayButton"), QStyle::SP_MediaPlay, QStringLiteral("Play"));
    pause_ =
        addButton(QStringLiteral("PauseButton"), QStyle::SP_MediaPause, QStringLiteral("Pause"));
    stop_ = addButton(QStringLiteral("StopButton"), QStyle::SP_MediaStop, QStringLiteral("Stop"));
    // The buttons act on the player directly, as the player's own buttons do.
    connect(play_, &QToolButton::clicked, this, [this] {
        if (player_ != nullptr)
            player_->play();
    });
    connect(pause_, &QToolButton::clicked, this, [this] {
        if (player_ != nullptr)
            player_->pause();
    });
    connect(stop_, &QToolButton::clicked, this, [this] {
        if (player_ != nullptr)
            player_->stop();
    });
    setEnabled(false);
}

PreviewPlayer::~PreviewPlayer() = default;

// The backend starts on the first file played, so that a window that never plays never loads it.
void PreviewPlayer::ensurePlayer() {
    if (player_ != nullptr)
        return;
    player_ = new QMediaPlayer(this);
    audio_ = new QAudioOutput(this);
    player_->setAudioOutput(audio_);
    connect(player_, &QMediaPlayer::positionChanged, this, [this](qint64 position) {
        if (playing())
            emit progressed(position, player_->duration());
    });
    connect(player_, &QMediaPlayer::playbackStateChanged, this,
            [this](QMediaPlayer::PlaybackState state) {
                if (state == QMediaPlayer::StoppedState)
                    emit stopped();
            });
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, &PreviewPlayer::mediaStatusChanged);
    connect(player_, &QMediaPlayer::errorOccurred, this, &PreviewPlayer::errorOccurred);
}

void PreviewPlayer::open(const QUrl& file, QVideoWidget* display, qint64 startMs) {
    ensurePlayer();
    close();
    player_->setVideoOutput(display);
    pendingStart_ = startMs;
    player_->setSource(file);
    setEnabled(true);
    player_->play();
}

void PreviewPlayer::close() {
    if (player_ == nullptr)
        return;
    pendingStart_ = 0;
    player_->stop();
    player_->setSource(QUrl());
    setEnabled(false);
}

bool PreviewPlayer::playing() const {
    return player_ != nullptr && player_->playbackState() == QMediaPlayer::PlayingState;
}

// GStreamer takes a start position only once the file plays from its buffer: a seek made while
// it is merely loaded is lost.
void PreviewPlayer::mediaStatusChanged(QMediaPlayer::MediaStatus status) {
    if (pendingStart_ > 0 && status == QMediaPlayer::BufferedMedia) {
        player_->setPosition(pendingStart_);
        pendingStart_ = 0;
    }
}

// The backend reports a failure but stays "playing": it is stopped here, so that whoever waits
// for the end goes on.
void PreviewPlayer::errorOccurred(QMediaPlayer::Error error) {
    if (error == QMediaPlayer::NoError)
        return;
    const bool loading = error == QMediaPlayer::ResourceError ||
                         error == QMediaPlayer::FormatError ||
                         error == QMediaPlayer::AccessDeniedError;
    pendingStart_ = 0;
    player_->stop();
    emit failed(loading);
}

}  // namespace kestrix::ui
