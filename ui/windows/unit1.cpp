// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "windows/unit1.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>

#include <functional>
#include <type_traits>
#include <utility>

#include "adapter/mouse_router.h"
#include "adapter/qt_controls.h"
#include "controls/colour_box.h"
#include "controls/colour_values.h"
#include "controls/field_edit.h"
#include "controls/figure_label.h"
#include "controls/material_group.h"
#include "controls/panel.h"
#include "controls/picture_view.h"
#include "controls/readable_black.h"
#include "controls/spoken_notice.h"
#include "controls/window_font.h"
#include "windows/on_screen.h"

using namespace netcost;
using namespace netcost::ui;

TForm1* Form1 = nullptr;

namespace {

constexpr int kClientWidth = 714;
constexpr int kClientHeight = 511;
constexpr int kPanelWidth = 144;

// A label of the window definition that sizes itself to its text, 16 high.
constexpr QRect autoSized(int x, int y) { return {x, y, 0, 16}; }

// Makes a control of the window definition: its name, its place in the
// parent and its text (a label of width 0 sizes itself to it); own are the
// arguments of the control's constructor before the parent.
template <typename Control, typename... Own>
Control* make(QWidget* parent, const char* name, const QRect& geometry, const QString& text, Own&&... own) {
    auto* control = new Control(std::forward<Own>(own)..., parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    if constexpr (std::is_base_of_v<QLabel, Control>) {
        control->setTextFormat(Qt::PlainText);
        control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        control->setText(text);
        if (geometry.width() == 0) control->resize(control->sizeHint().width(), geometry.height());
    } else if constexpr (std::is_base_of_v<FieldEdit, Control>) {
        control->setFieldText(text);
    } else if constexpr (std::is_base_of_v<QAbstractButton, Control>) {
        control->setText(text);
    } else if constexpr (std::is_base_of_v<Panel, Control>) {
        control->setCaption(text);
    }
    return control;
}

// A menu's title as a reader says it: "&File" is "File", "&&" is "&".
QString withoutAccessKey(const QString& title) {
    QString said;
    for (qsizetype i = 0; i < title.size(); ++i) {
        if (title[i] == QLatin1Char('&') && i + 1 < title.size()) ++i;
        said += title[i];
    }
    return said;
}

}  // namespace

TForm1::TForm1(ErrorReporter& reporter, Separators separators, QWidget* parent)
    : QMainWindow(parent), reporter_(reporter) {
    // The narrowed font of the fixed layout is the window's own; the dialogs
    // it opens keep the desktop's. So is its direction: the layout stays left
    // to right under a right-to-left language, whose dialogs are mirrored.
    setFont(windowFont());
    setLayoutDirection(Qt::LeftToRight);
    setWindowTitle(QStringLiteral("Вычисление стоимости сети(ПКЯ)"));

    createControls();
    controls_ = std::make_unique<QtControls>(
        QtControls::Widgets{{Edit1, Edit2, Edit3, Edit5}, {Label3, Segment}, {Cuprum, Aluminium, Optic}, ColorBox1, Image1},
        reporter_);
    core_ = std::make_unique<Form1Core>(*controls_, separators);
    controls_->attach(*core_);
    connectControls();
    FormCreate();

    createMenu();
    applyLayout();
}

TForm1::~TForm1() = default;

const ModuleVariables& TForm1::variables() const { return core_->variables(); }

const Separators& TForm1::separators() const { return core_->separators(); }

void TForm1::createControls() {
    auto* client = new QWidget(this);
    setCentralWidget(client);

    Paneimage = make<Panel>(client, "Paneimage", {kPanelWidth, 0, 570, 511}, QStringLiteral("Paneimage"),
                            themeColour(WindowFrame));
    Image1 = make<PictureView>(Paneimage, "Image1", {1, 1, 568, 509}, {});
    Panel1 = make<Panel>(client, "Panel1", {0, 0, kPanelWidth, kClientHeight}, {}, themeColour(BtnFace));

    // In creation order: later controls lie above earlier ones.
    Bevel3 = make<Bevel>(Panel1, "Bevel3", {-1, 0, 145, 104}, {}, Bevel::Shape::Frame);
    Bevel2 = make<Bevel>(Panel1, "Bevel2", {-1, 96, 146, 240}, {}, Bevel::Shape::Spacer);
    Bevel1 = make<Bevel>(Panel1, "Bevel1", {-2, 328, 146, 8000}, {}, Bevel::Shape::TopLine);
    materials_ = new MaterialGroup(this);
    Cuprum = make<MaterialButton>(Panel1, "Cuprum", {0, 24, 49, 19}, QStringLiteral("Медь"), *materials_);
    Aluminium = make<MaterialButton>(Panel1, "Aluminium", {0, 48, 82, 19}, QStringLiteral("Алюминий"), *materials_);
    Optic = make<MaterialButton>(Panel1, "Optic", {0, 72, 100, 19}, QStringLiteral("Опто-волокно"), *materials_);
    Edit1 = make<FieldEdit>(Panel1, "Edit1", {8, 456, 50, 23}, {});
    Label1 = make<QLabel>(Panel1, "Label1", autoSized(8, 424), QStringLiteral("Масштаб  изображения"));
    Label2 = make<QLabel>(Panel1, "Label2", autoSized(5, 112), QStringLiteral("Общая длина= "));
    Label3 = make<FigureLabel>(Panel1, "Label3", autoSized(88, 112), QStringLiteral("0"));
    Label4 = make<QLabel>(Panel1, "Label4", autoSized(5, 175), QStringLiteral("Цена 1 метра"));
    Edit2 = make<FieldEdit>(Panel1, "Edit2", {80, 168, 56, 23}, QStringLiteral("0"));
    Label5 = make<QLabel>(Panel1, "Label5", autoSized(6, 199), QStringLiteral("Затраты"));
    Edit3 = make<FieldEdit>(Panel1, "Edit3", {80, 192, 56, 23}, QStringLiteral("0"));
    Label6 = make<QLabel>(Panel1, "Label6", autoSized(6, 440), QStringLiteral("(В метрах)"));
    ColorBox1 = make<ColourBox>(Panel1, "ColorBox1", {80, 216, 37, 22}, {});
    Label7 = make<QLabel>(Panel1, "Label7", autoSized(5, 224), QStringLiteral("Цвет линии"));
    Label8 = make<QLabel>(Panel1, "Label8", {8, 336, 134, 32}, QStringLiteral("Введите разрешение экрана (PPI)"));
    Edit5 = make<FieldEdit>(Panel1, "Edit5", {8, 392, 50, 23}, QStringLiteral("150"));
    StaticText1 = make<QLabel>(Panel1, "StaticText1", {64, 399, 86, 16}, QStringLiteral("Пикселей/дюйм"));
    StaticText2 = make<QLabel>(Panel1, "StaticText2", {5, 136, 97, 17}, QStringLiteral("Длина сегмента="));
    Segment = make<FigureLabel>(Panel1, "Segment", autoSized(103, 137), QStringLiteral("0"));

    for (MaterialButton* b : {Cuprum, Aluminium, Optic}) materials_->add(b);
    Cuprum->setChecked(true);
    Label8->setWordWrap(true);
    StaticText1->setFont(pixelsPerInchFont());
    keepFixedBlackReadable();
    nameForScreenReaders();

    // Labels and bevels take no input; the windowed controls lie above them.
    for (QWidget* w : std::initializer_list<QWidget*>{Cuprum, Aluminium, Optic, Edit1, Edit2, Edit3, ColorBox1, Edit5,
                                                      StaticText1, StaticText2})
        w->raise();

    QWidget::setTabOrder(Cuprum, Aluminium);
    QWidget::setTabOrder(Aluminium, Optic);
    QWidget::setTabOrder(Optic, Edit1);
    QWidget::setTabOrder(Edit1, Edit2);
    QWidget::setTabOrder(Edit2, Edit3);
    QWidget::setTabOrder(Edit3, ColorBox1);
    QWidget::setTabOrder(ColorBox1, Edit5);
}

// "Пикселей/дюйм" is black by design; on a dark panel it takes the theme's
// text colour instead. The panel's colour is read from the theme itself,
// which a change of theme has set before any control hears of it.
void TForm1::keepFixedBlackReadable() {
    keepBlackReadable(*StaticText1, [this] { return toQColor(Panel1->background(), QApplication::palette(Panel1)); });
}

// A screen reader meets the edits, the colour box and the figures without
// the labels beside them; each carries its label's words instead.
void TForm1::nameForScreenReaders() {
    const std::pair<QWidget*, QString> names[] = {
        {Edit2, Label4->text()},
        {Edit3, Label5->text()},
        {ColorBox1, Label7->text()},
        {Edit5, Label8->text() + QLatin1Char(' ') + StaticText1->text()},
        {Edit1, Label1->text().simplified() + QLatin1Char(' ') + Label6->text()},
        {Label3, Label2->text().trimmed()},
        {Segment, StaticText2->text()},
        {Image1, QStringLiteral("План сети")},
    };
    for (const auto& [control, name] : names) control->setAccessibleName(name);
    // The drop-down list is a window of its own, which a reader announces
    // as it opens.
    ColorBox1->view()->setAccessibleName(Label7->text());
    // Some platforms name a drop-down list by its value and reach its label
    // through the "labelled by" relation, which a buddy sets.
    Label4->setBuddy(Edit2);
    Label5->setBuddy(Edit3);
    Label7->setBuddy(ColorBox1);
    // The resolution and the scale have a label above and their units
    // beside: a reader that names a field by its first label only would
    // leave the units out, so these two are named by their names alone.
}

void TForm1::connectControls() {
    materials_->onChange = [this](int index) {
        reported([&] { core_->materialChanged(static_cast<Material>(index)); });
    };
    mouse_ = new MouseRouter(Image1, this);
    mouse_->onDown = [this](MouseButton button, ShiftState shift, std::int32_t x, std::int32_t y) {
        reported([&] { core_->Image1MouseDown(button, shift, x, y); });
    };
    mouse_->onUp = [this](MouseButton button, ShiftState shift, std::int32_t x, std::int32_t y) {
        const QString before = figuresSaid();
        reported([&] { core_->Image1MouseUp(button, shift, x, y); });
        if (figuresSaid() != before) notice_->say(figuresSaid());
    };
    speakNews();
}

// A screen reader speaks the figures after each segment, and the colour
// picked with the arrow keys in the closed colour box, wherever its focus.
void TForm1::speakNews() {
    notice_ = new netcost::ui::SpokenNotice(Panel1);
    notice_->setAccessibleName(figuresSaid());
    const std::function<void()> routed = ColorBox1->onChange;
    ColorBox1->onChange = [this, routed] {
        if (routed) routed();
        if (ColorBox1->hasFocus() && !ColorBox1->view()->isVisible()) notice_->say(ColorBox1->currentText());
    };
}

QString TForm1::figuresSaid() const {
    const QString part = QStringLiteral("%1 %2");
    return QStringList{part.arg(StaticText2->text(), Segment->text()), part.arg(Label2->text().trimmed(), Label3->text()),
                       part.arg(Label5->text(), Edit3->text())}
        .join(QStringLiteral(", "));
}

void TForm1::FormCreate() {
    reported([&] { core_->FormCreate(); });
}

void TForm1::createMenu() {
    QMenuBar* bar = menuBar();
    const auto item = [](QMenu* menu, const QString& text, const QKeySequence& shortcut = {}) {
        QAction* action = menu->addAction(text);
        action->setMenuRole(QAction::NoRole);
        action->setShortcut(shortcut);
        return action;
    };
    // Save, Undo and Redo do nothing, so they get no shortcut.
    MenuItem1 = bar->addMenu(QStringLiteral("&File"));
    MenuItem3 = item(MenuItem1, QStringLiteral("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O));
    Save = item(MenuItem1, QStringLiteral("&Save"));
    MenuItem4 = item(MenuItem1, QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P));
    MenuItem5 = item(MenuItem1, QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    Editing = bar->addMenu(QStringLiteral("&Edit"));
    Undo = item(Editing, QStringLiteral("&Undo"));
    MenuItem2 = item(Editing, QStringLiteral("&Redo"));
    ClearIT = item(Editing, QStringLiteral("&Clear"));
    MenuItem6 = bar->addMenu(QStringLiteral("&Settings"));
    Change = item(MenuItem6, QStringLiteral("&Change caption"));
    MenuItem7 = bar->addAction(QStringLiteral("&About"));
    MenuItem7->setMenuRole(QAction::NoRole);
    // Menus are windows of their own and take the window's font and
    // direction only when given them.
    for (QMenu* menu : {MenuItem1, Editing, MenuItem6}) {
        menu->setFont(font());
        menu->setLayoutDirection(Qt::LeftToRight);
    }
    // A reader announces the bar and each menu as it enters them.
    bar->setAccessibleName(QStringLiteral("Main menu"));
    for (QMenu* menu : {MenuItem1, Editing, MenuItem6}) menu->setAccessibleName(withoutAccessKey(menu->title()));

    const auto bind = [this](QAction* action, void (TForm1::*slot)()) {
        connect(action, &QAction::triggered, this, [this, slot] { reported([&] { (this->*slot)(); }); });
    };
    bind(MenuItem3, &TForm1::MenuItem3Click);
    bind(MenuItem4, &TForm1::MenuItem4Click);
    bind(MenuItem5, &TForm1::MenuItem5Click);
    bind(MenuItem7, &TForm1::MenuItem7Click);
    bind(Change, &TForm1::ChangeClick);
    connect(ClearIT, &QAction::triggered, this, [this] { reported([&] { core_->ClearITClick(); }); });
}

void TForm1::applyLayout() {
    // Panel1 keeps its width along the left edge; Paneimage takes the rest,
    // and the picture view fills it inside its 1-pixel bevel.
    auto* client = new QHBoxLayout(centralWidget());
    client->setContentsMargins(0, 0, 0, 0);
    client->setSpacing(0);
    Panel1->setFixedWidth(kPanelWidth);
    client->addWidget(Panel1);
    client->addWidget(Paneimage, 1);
    auto* inside = new QHBoxLayout(Paneimage);
    inside->setContentsMargins(1, 1, 1, 1);
    inside->addWidget(Image1);

    move(216, 294);
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    keepOnScreen(*this);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    mouse_->watchWindow();
}
