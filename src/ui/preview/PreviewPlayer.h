#pragma once

#include <QMediaPlayer>
#include <QWidget>

class QAudioOutput;
class QToolButton;
class QVideoWidget;

namespace kestrix::ui {

// The preview's media player (MediaPlayer1): Qt Multimedia's player with its own Play, Pause and
// Stop buttons, disabled while no file is open. It plays into the display it is given and tells
// its position and length while it plays.
class PreviewPlayer : public QWidget {
    Q_OBJECT

public:
    explicit PreviewPlayer(QWidget* parent = nullptr);
    ~PreviewPlayer() override;

    // Closes what was open, opens `file` with its picture in `display`, and plays it from
    // `startMs` on.
    void open(const QUrl& file, QVideoWidget* display, qint64 startMs);
    // Stops and closes the file; the buttons are disabled.
    void close();
    bool playing() const;

signals:
    // While it plays: where it is and how long the file is, in milliseconds.
    void progressed(qint64 positionMs, qint64 lengthMs);
    // It stopped: at the end, by Stop, or after a failure.
    void stopped();
    // The backend could not read the file (`loading` true) or play it.
    void failed(bool loading);

private:
    void ensurePlayer();
    void mediaStatusChanged(QMediaPlayer::MediaStatus status);
    void errorOccurred(QMediaPlayer::Error error);

    QMediaPlayer* player_ = nullptr;
    QAudioOutput* audio_ = nullptr;
    QToolButton* play_ = nullptr;
    QToolButton* pause_ = nullptr;
    QToolButton* stop_ = nullptr;
    qint64 pendingStart_ = 0;
};

}  // namespace kestrix::ui
