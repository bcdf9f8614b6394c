#include "game/Unit2.h"

#include <algorithm>
#include <cmath>

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionComplex>
#include <QWheelEvent>
#include <QTextBlockFormat>
#include <QTextCursor>

#include "game/MovieTable.h"
#include "game/TeacherLevels.h"
#include "game/WarmUp.h"
#include "platform/ErrorDisplay.h"
#include "platform/Errors.h"
#include "platform/Resources.h"
#include "platform/WindowFit.h"

namespace lex {

namespace {

// The device pixels wholly inside a painter's rectangle, as (left, top,
// right, bottom) with the right and bottom ones just past.
struct DevicePixels {
    int left, top, right, bottom;
};
DevicePixels wholeDevicePixels(const QPainter& p, const QRectF& r)
{
    const QRectF box = p.deviceTransform().mapRect(r);
    return {int(std::ceil(box.left())), int(std::ceil(box.top())), int(std::floor(box.right())),
            int(std::floor(box.bottom()))};
}
void fillDevicePixels(QPainter& p, int left, int top, int right, int bottom, const QColor& colour)
{
    p.fillRect(p.deviceTransform().inverted().mapRect(QRectF(QPointF(left, top), QPointF(right, bottom))), colour);
}

// The instructions box, its face and frame set on whole device pixels.  At
// a ratio such as 1.5 the box's edges fall between device pixels, and the
// style's 1-pixel frame was lost on one to three sides.
class InstructionsBox : public QTextEdit {
public:
    explicit InstructionsBox(QWidget* parent) : QTextEdit(parent), frame_(new Frame(this))
    {
        const int width = frameWidth();  // the style's, so the text is set as before
        setFrameShape(QFrame::NoFrame);
        setViewportMargins(width, width, width, width);
        frame_->raise();
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            // The margin round the text, up to where the frame's line stands.
            QPainter p(this);
            const DevicePixels d = wholeDevicePixels(p, rect());
            fillDevicePixels(p, d.left, d.top, d.right, d.bottom, palette().color(QPalette::Base));
        }
        return QTextEdit::event(e);
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QTextEdit::resizeEvent(e);
        frame_->setGeometry(rect());
    }

private:
    // Over the text, so no pixel of the line is painted over.
    class Frame : public QWidget {
    public:
        explicit Frame(QWidget* box) : QWidget(box) { setAttribute(Qt::WA_TransparentForMouseEvents); }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter p(this);
            const DevicePixels d = wholeDevicePixels(p, rect());
            // A pixel of the design: as many device pixels as fit in it whole.
            const int line = std::max(1, int(std::floor(devicePixelRatioF())));
            // The grey the style frames a text box with.
            const QColor grey = palette().color(QPalette::Window).darker(140).lighter(108);
            fillDevicePixels(p, d.left, d.top, d.right, d.top + line, grey);
            fillDevicePixels(p, d.left, d.bottom - line, d.right, d.bottom, grey);
            fillDevicePixels(p, d.left, d.top, d.left + line, d.bottom, grey);
            fillDevicePixels(p, d.right - line, d.top, d.right, d.bottom, grey);
        }
    };
    Frame* frame_;
};

const char* const kChooserEntries[18] = {
    "第1关初识词汇",  "第1关单词游戏",  "第2关初识词汇", "第2关单词游戏1", "第2关单词游戏2", "第2关单词游戏3",
    "第2关单词游戏4", "第2关单词游戏5", "第3关单词游戏", "第4关单词游戏",  "第5关单词游戏",  "第6关单词游戏",
    "第7关单词游戏",  "第8关单词游戏",  "第9关单词游戏", "第10关单词游戏", "第…关单词游戏",  "  … …",
};

const char* const kInstructions[14] = {
    "说明：",   "请选择游", "戏关，每", "关游戏前", "有初识词", "汇，玩游", "戏时先练",
    "练初识词", "汇，再去", "挑战单词", "游戏。你", "可以通过", "上面选择", "游戏关。",
};

// The level chooser.  With no entry chosen its list opens at the top,
// not where it was last scrolled, so the top row shown is the first entry.
// The wheel turns it only while it has the focus: a notch on the way past
// must not load another level and end the activity under way.
class LevelChooser : public QComboBox {
public:
    explicit LevelChooser(QWidget* parent) : QComboBox(parent) { setFocusPolicy(Qt::StrongFocus); }
    void wheelEvent(QWheelEvent* e) override
    {
        if (hasFocus())
            QComboBox::wheelEvent(e);
        else
            e->ignore();
    }
    void showPopup() override
    {
        QComboBox::showPopup();
        if (currentIndex() < 0) {
            view()->scrollToTop();
            view()->setCurrentIndex(QModelIndex());
        }
    }
};

// The style's own parts of the chooser, its field's arrow and its list's
// scroll bar, at the window's factor: at their full size in a window drawn
// smaller they take the room of the entries, which then show cut short.
class FittedChooserStyle : public QProxyStyle {
public:
    explicit FittedChooserStyle(const WindowFit& fit) : fit_(fit) { }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        const int full = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_ScrollBarExtent ? fitted(full) : full;
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        if (control != CC_ComboBox || (part != SC_ComboBoxArrow && part != SC_ComboBoxEditField))
            return rect;
        const QRect arrow = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
        const int spare = arrow.width() - fitted(arrow.width());
        if (part == SC_ComboBoxArrow)
            rect.setLeft(rect.left() + spare);
        else
            rect.setRight(rect.right() + spare);
        return rect;
    }

private:
    int fitted(int full) const { return std::max(1, int(std::lround(full * fit_.factor()))); }

    const WindowFit& fit_;
};

}  // namespace

TForm2::TForm2(QWidget* mainWindow, const ActivityRegistry& registry, WindowFrames& frames, WorkAhead& ahead)
    : QWidget(mainWindow, Qt::Window), mainWindow_(mainWindow), warmUp_(new WarmUp(registry, ahead, this))
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Lexarbor"));
    // Every place and size below is the design's, at this window's factor.
    auto* fit = fit_ = new WindowFit(this, QRect(5, 15, 1018, 737), frames);
    fit->setWindowFont();

    const QColor fuchsia(0xFF, 0x00, 0xFF), blue(0x00, 0x00, 0xFF);

    BitBtn1 = new QPushButton(QStringLiteral("返回"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    fit->place(BitBtn1, QRect(888, 624, 97, 65));
    fit->setFace(BitBtn1, 29, fuchsia);

    // Its face, field and entries come with prepareChooser(): their text
    // layout is most of this window's making, and nothing of it shows
    // before the window does.
    ComboBox1 = new LevelChooser(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    fit->place(ComboBox1, QRect(848, 40, 161, 27));

    Memo1 = new InstructionsBox(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    fit->place(Memo1, QRect(856, 88, 137, 521));
    fit->setFace(Memo1, 29, blue);
    Memo1->setAcceptRichText(false);
    Memo1->setTabChangesFocus(true);
    Memo1->setLineWrapMode(QTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QStringList lines;
    for (const char* line : kInstructions)
        lines << QString::fromUtf8(line);
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    // One line per character height, as the box's face sets its lines; the
    // CJK face's own leading would push the last lines out of the box.
    fit->follow([this, fit] {
        QTextCursor all(Memo1->document());
        all.select(QTextCursor::Document);
        QTextBlockFormat lineFormat;
        lineFormat.setLineHeight(fit->scaled(32), QTextBlockFormat::FixedHeight);
        all.mergeBlockFormat(lineFormat);
    });
    Memo1->setTextCursor(QTextCursor(Memo1->document()));

    ShockwaveFlash1 = new TShockwaveFlash(registry, ahead, kShockwaveFlash1ControlData, this);
    ShockwaveFlash1->setObjectName(QStringLiteral("ShockwaveFlash1"));
    fit->place(ShockwaveFlash1, QRect(8, 24, 833, 665));
    // FSCommand stays unconnected: a movie's host commands have no effect.

    setTabOrder(BitBtn1, ComboBox1);
    setTabOrder(ComboBox1, Memo1);
    setTabOrder(Memo1, ShockwaveFlash1);
    ShockwaveFlash1->setFocusPolicy(Qt::StrongFocus);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
    connect(ComboBox1, &QComboBox::activated, this, [this](int) {
        editing_ = false;
        guarded([this] { ComboBox1Change(); });
    });
    // The entry under the pointer or the keys in the open list is decoded
    // while the student decides, so picking it shows its first frame at once.
    connect(ComboBox1, &QComboBox::highlighted, this, [this](int index) {
        guarded([this, index] {
            if (const MovieRow* row = movieForChooserEntry(index)) {
                warmUp_->activityWhenIdle(row->resource, ShockwaveFlash1->size(), true,
                                          ShockwaveFlash1->devicePixelRatioF());
                ShockwaveFlash1->prefetch(findResource("SWF", row->resource));
            }
        });
    });

    guarded([this] { FormCreate(); });
}

void TForm2::prepareChooser()
{
    if (ComboBox1->isEditable())
        return;
    fit_->setFace(ComboBox1, 19, QColor(0x00, 0x00, 0xFF));
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setCompleter(nullptr);  // typing must not pick an entry by itself
    ComboBox1->setMaxVisibleItems(8);
    // Made after the chooser, so the window deletes it after the chooser too.
    auto* style = new FittedChooserStyle(*fit_);
    style->setParent(this);
    ComboBox1->setStyle(style);
    ComboBox1->view()->verticalScrollBar()->setStyle(style);
    // A pixel or two short of a long entry clips a sliver of its last
    // glyph's bearing; eliding would put "…" for two of its characters.
    ComboBox1->view()->setTextElideMode(Qt::ElideNone);
    for (int i = 0; i < 18; ++i)
        ComboBox1->addItem(QString::fromUtf8(kChooserEntries[i]));
    fit_->follow([this] {
        // The CJK face's ascent runs above its em, so on the line the field
        // centres the text sits low and Latin descenders are cut off.  Lift
        // it to where a face whose ascent is its em would put it.
        const int lift = QFontMetrics(ComboBox1->font()).ascent() - ComboBox1->font().pixelSize();
        ComboBox1->lineEdit()->setTextMargins(0, lift > 0 ? -2 * lift : 0, 0, 0);
        for (int i = 0; i < ComboBox1->count(); ++i)
            ComboBox1->setItemData(i, QSize(0, fit_->scaled(19)), Qt::SizeHintRole);
        ComboBox1->view()->verticalScrollBar()->updateGeometry();
    });
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QStringLiteral("游戏选择"));
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, [this](const QString&) {
        editing_ = true;
        guarded([this] { ComboBox1Change(); });
    });
}

void TForm2::showEvent(QShowEvent* e)
{
    prepareChooser();
    QWidget::showEvent(e);
}

int TForm2::chooserIndex() const
{
    if (editing_)
        return ComboBox1->findText(ComboBox1->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    return ComboBox1->currentIndex();
}

void TForm2::FormCreate()
{
    LoadMovie(introductionMovie(), *ShockwaveFlash1);
}

void TForm2::ComboBox1Change()
{
    const int index = chooserIndex();
    if (const MovieRow* row = movieForChooserEntry(index)) {
        // Levels 3 to 10 play a teacher's list where there is one, read afresh at each choice.
        TeacherLookup teacher;
        if (const int level = teacherLevelForChooserEntry(index))
            teacher = findTeacherList(level);
        if (teacher.list)
            LoadTeacherMovie(*row, *teacher.list, *ShockwaveFlash1);
        else
            LoadMovie(*row, *ShockwaveFlash1);
        giveBackFreedMemorySoon();
        // A list that cannot be played: its picture shows, and why.
        if (!teacher.problem.empty())
            throw LexError(teacher.problem);
    }
}

void TForm2::BitBtn1Click()
{
    close();
    showInFront(mainWindow_);
}

}  // namespace lex
