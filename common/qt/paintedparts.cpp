/*
 * Lets a screen reader walk through what a widget paints itself. Once describePaintedParts has
 * installed the factory, Qt gets a PartsInterface for a widget that is also a PaintedParts; that
 * interface makes a PartInterface when a part is first needed and keeps its id in Qt's cache.
 * Queries run from the part through its owner to the widget's paintedPart. Changes run the other
 * way: announceChangedParts compares the widget's parts with the snapshot in told_ and sends
 * events for a changed name, description or visibility.
 */
#include "common/qt/paintedparts.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

#include <optional>

#include <vector>

namespace accessibility {
namespace {

class PartsInterface;

// One painted part; it asks the widget for the part each time, so it is
// never out of date.
class PartInterface : public QAccessibleInterface {
public:
    PartInterface(PartsInterface& owner, int index)
        : owner_(owner)
        , index_(index)
    {
    }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text which) const override;
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override;
    QAccessible::Role role() const override { return part().role; }
    QAccessible::State state() const override;

    int index() const { return index_; }
    PaintedPart part() const;

private:
    PartsInterface& owner_;
    int index_;
};

// The widget as Qt describes it, its child widgets first, then its parts.
class PartsInterface : public QAccessibleWidget {
public:
    PartsInterface(QWidget* widget, const PaintedParts& parts)
        : QAccessibleWidget(widget)
        , parts_(parts)
        , watched_(widget)
    {
        // The snapshot is the baseline for later comparisons. Its size also bounds the part
        // indexes, so the widget's part count must not grow afterwards.
        for (int i = 0; i < parts.paintedPartCount(); ++i)
            told_.push_back(parts.paintedPart(i));
    }
    // The parts are the cache's to keep while they live, and go with the widget's interface.
    ~PartsInterface() override
    {
        // An id of 0 marks a part that was never needed and so never registered.
        for (const QAccessible::Id id : partIds_)
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
    }

    // The pointer is tested first, so a destroyed widget is not asked anything.
    bool isValid() const override { return !watched_.isNull() && QAccessibleWidget::isValid(); }
    int childCount() const override { return widgetChildren() + parts_.paintedPartCount(); }
    QAccessibleInterface* child(int index) const override
    {
        // Indexes run through the child widgets first: with 2 of them, index 3 is part 1.
        // indexOfChild must keep the same order.
        if (index < widgetChildren())
            return QAccessibleWidget::child(index);
        return partInterface(index - widgetChildren());
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (const auto* part = dynamic_cast<const PartInterface*>(child))
            return widgetChildren() + part->index();
        return QAccessibleWidget::indexOfChild(child);
    }
    // A child widget lies over what the widget paints; of the parts, the one
    // painted last lies on top.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint point(x, y);
        for (int i = 0; i < widgetChildren(); ++i) {
            QAccessibleInterface* widgetChild = QAccessibleWidget::child(i);
            if (widgetChild && !widgetChild->state().invisible && widgetChild->rect().contains(point))
                return widgetChild;
        }
        for (int i = parts_.paintedPartCount() - 1; i >= 0; --i) {
            PartInterface* part = partInterface(i);
            if (!part->state().invisible && part->rect().contains(point))
                return part;
        }
        return nullptr;
    }

    const PaintedParts& parts() const { return parts_; }
    QWidget* shown() const { return widget(); }

    // Asking a part for its name costs a string or two; a screen reader listens
    // to each tick, so only the parts that stood where the widget changed are asked.
    void announceChanges(const std::optional<QRegion>& changed)
    {
        for (int i = 0; i < parts_.paintedPartCount(); ++i) {
            PaintedPart& told = told_[static_cast<std::size_t>(i)];
            // told.rect is where the part stood when last compared, so a part outside the region
            // is skipped without asking the widget for it.
            if (changed && !changed->intersects(told.rect))
                continue;
            const PaintedPart now = parts_.paintedPart(i);
            if (now.name != told.name) {
                QAccessibleEvent event(partInterface(i), QAccessible::NameChanged);
                QAccessible::updateAccessibility(&event);
            }
            if (now.description != told.description) {
                QAccessibleEvent event(partInterface(i), QAccessible::DescriptionChanged);
                QAccessible::updateAccessibility(&event);
            }
            if (now.visible != told.visible) {
                // The event carries which state bits flipped, not their new values; a listener
                // reads those from state().
                QAccessible::State changed;
                changed.invisible = true;
                QAccessibleStateChangeEvent event(partInterface(i), changed);
                QAccessible::updateAccessibility(&event);
            }
            // Stored even when nothing was announced: the rectangle may have moved, and the next
            // region test relies on it.
            told = now;
        }
    }

private:
    int widgetChildren() const { return QAccessibleWidget::childCount(); }
    PartInterface* partInterface(int index) const
    {
        partIds_.resize(told_.size(), 0);
        QAccessible::Id& id = partIds_[static_cast<std::size_t>(index)];
        // Registering hands the new interface to Qt's cache, which the destructor clears by id.
        // The cast drops const because child() is const while a part keeps a plain reference to
        // its owner.
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(new PartInterface(*const_cast<PartsInterface*>(this), index));
        // The downcast holds because only PartInterface objects are registered under these ids.
        return static_cast<PartInterface*>(QAccessible::accessibleInterface(id));
    }

    const PaintedParts& parts_;
    // Turns null when the widget is destroyed; parts_ refers to that same object and must not be
    // used after that.
    QPointer<QWidget> watched_;
    std::vector<PaintedPart> told_;
    mutable std::vector<QAccessible::Id> partIds_;
};

bool PartInterface::isValid() const { return owner_.isValid(); }
QWindow* PartInterface::window() const { return owner_.window(); }
QAccessibleInterface* PartInterface::parent() const { return &owner_; }
PaintedPart PartInterface::part() const { return owner_.parts().paintedPart(index_); }

QString PartInterface::text(QAccessible::Text which) const
{
    switch (which) {
    case QAccessible::Name:
        return part().name;
    case QAccessible::Description:
        return part().description;
    default:
        return {};
    }
}

QRect PartInterface::rect() const
{
    // Screen coordinates, the same that childAt tests its point against; only the corner is
    // mapped, the size stays.
    const QRect local = part().rect;
    return { owner_.shown()->mapToGlobal(local.topLeft()), local.size() };
}

QAccessible::State PartInterface::state() const
{
    QAccessible::State state;
    state.invisible = !part().visible;
    state.readOnly = true;
    return state;
}

QAccessibleInterface* describe(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    const auto* parts = dynamic_cast<const PaintedParts*>(object);
    // Returning null leaves the object to Qt's other factories, so ordinary widgets keep their
    // usual description.
    if (!widget || !parts)
        return nullptr;
    return new PartsInterface(widget, *parts);
}

void announceChanges(QWidget& widget, const std::optional<QRegion>& changed)
{
    if (!QAccessible::isActive())
        return;
    // The query may create the interface just now; its snapshot is then fresh and this call finds
    // nothing to announce. The cast gives null for a widget some other interface describes.
    if (auto* parts = dynamic_cast<PartsInterface*>(QAccessible::queryAccessibleInterface(&widget)))
        parts->announceChanges(changed);
}

} // namespace

void describePaintedParts()
{
    // Qt keeps each factory once, however often it is installed.
    QAccessible::installFactory(describe);
}

void announceChangedParts(QWidget& widget) { announceChanges(widget, std::nullopt); }
void announceChangedParts(QWidget& widget, const QRegion& changed) { announceChanges(widget, changed); }

// holds is filled in last, so a "%1" inside it is not taken for a place marker.
QString cellName(int index, const QString& holds) { return QStringLiteral("Feld %1: %2").arg(index).arg(holds); }

QString figureName(const QString& who, std::optional<int> cell)
{
    // Tests whether a cell is given, not its value: cell 0 still reads "Feld 0".
    return cell ? QStringLiteral("%1: Feld %2").arg(who).arg(*cell) : who;
}

QString cellPlace(int index, int columns)
{
    // Cells count from 0, row by row: index 14 on 6 columns gives "Zeile 3, Spalte 3". columns
    // must not be 0.
    return QStringLiteral("Zeile %1, Spalte %2").arg(index / columns + 1).arg(index % columns + 1);
}

} // namespace accessibility
