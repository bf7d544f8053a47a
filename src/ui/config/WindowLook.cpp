/*
 * Pushes a property or a font onto widgets in every window by walking QApplication::allWidgets(),
 * and filters tool tips for the whole application. setProperties writes the dynamic "ShowHint"
 * property, and HintSwitch reads it whenever a tool tip is about to show. The two share nothing
 * but that property.
 */
#include "ui/config/WindowLook.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QSet>
#include <QWidget>

namespace kestrix::ui {

namespace {

const char* const ShowHint = "ShowHint";

bool hasProperty(const QWidget& widget, const QByteArray& property) {
    // ShowHint always passes because no widget class declares it, so it is set as a dynamic
    // property; any other name must be a declared property.
    return property == ShowHint || widget.metaObject()->indexOfProperty(property.constData()) >= 0;
}

}  // namespace

void setProperties(const QString& className, const QByteArray& property, int value) {
    // "AllComponents" matches every widget; any other name must equal the widget's class name
    // exactly, e.g. "QPushButton".
    const bool all = className == QLatin1String("AllComponents");
    for (QWidget* widget : QApplication::allWidgets()) {
        if (!all && className != QLatin1String(widget->metaObject()->className()))
            continue;
        if (hasProperty(*widget, property))
            widget->setProperty(property.constData(), value);
    }
}

void setNewFonts(const QFont& font) {
    static const QSet<QString> lists = {
        QStringLiteral("TreeView1"),     QStringLiteral("ListBox1"),
        QStringLiteral("ListBox2"),      QStringLiteral("ListBox4"),
        QStringLiteral("CheckListBox1"), QStringLiteral("CheckListBox2")};
    for (QWidget* widget : QApplication::allWidgets()) {
        // Matching is by objectName alone, so a list whose objectName is not in the set does not
        // get the font.
        if (lists.contains(widget->objectName()))
            widget->setFont(font);
    }
}

HintSwitch::HintSwitch(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

HintSwitch::~HintSwitch() {
    qApp->removeEventFilter(this);
}

bool HintSwitch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
        return false;
    // Walks from the widget up through its parents, and the first one holding ShowHint decides: 0
    // swallows the tool tip (true), any other value lets it through. When no object holds it, the
    // tip shows.
    for (const QObject* widget = watched; widget != nullptr; widget = widget->parent()) {
        const QVariant shown = widget->property(ShowHint);
        if (shown.isValid())
            return shown.toInt() == 0;
    }
    return false;
}

}  // namespace kestrix::ui
