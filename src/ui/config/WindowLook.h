#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QFont;

namespace kestrix::ui {

// SetProperties: every widget of every window whose class is `className`, or every widget when
// it is "AllComponents", that has the property `property` takes `value`. Qt widgets declare no
// "ShowHint": it is kept as a property of every widget, which the HintSwitch reads. Widgets
// without the property are skipped.
void setProperties(const QString& className, const QByteArray& property, int value);

// SetNewFonts: the lists that show the user's font take `font`, in every window: the directory
// trees (the left pane's and the Copy / Move dialog's), the item list, the log, the file list,
// the skip list and the include list.
void setNewFonts(const QFont& font);

// Hints (tool tips) shown or not by each widget's "ShowHint" property: an application-wide
// filter that drops the tool tip of a widget whose nearest "ShowHint" says 0. A widget made
// after the last SetProperties asks its parents.
class HintSwitch : public QObject {
    Q_OBJECT

public:
    explicit HintSwitch(QObject* parent = nullptr);
    ~HintSwitch() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kestrix::ui
