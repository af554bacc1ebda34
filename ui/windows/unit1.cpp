#include "unit1.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QRadioButton>

#include "colour_box.h"
#include "colour_values.h"
#include "field_edit.h"
#include "material_group.h"
#include "mouse_router.h"
#include "panel.h"
#include "picture_view.h"
#include "qt_controls.h"
#include "window_font.h"

using namespace netcost;
using namespace netcost::ui;

TForm1* Form1 = nullptr;

namespace {

constexpr int kClientWidth = 714;
constexpr int kClientHeight = 511;
constexpr int kPanelWidth = 144;
constexpr int kLabelHeight = 16;

QLabel* autoSizedLabel(QWidget* parent, int x, int y, const QString& text) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->move(x, y);
    label->resize(0, kLabelHeight);
    setAutoSizedCaption(*label, text);
    return label;
}

QLabel* fixedLabel(QWidget* parent, const QRect& geometry, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(geometry);
    return label;
}

FieldEdit* fieldEdit(QWidget* parent, const QRect& geometry, const QString& text) {
    auto* edit = new FieldEdit(text, parent);
    edit->setGeometry(geometry);
    return edit;
}

}  // namespace

TForm1::TForm1(ErrorReporter& reporter, Separators separators, QWidget* parent)
    : QMainWindow(parent), reporter_(reporter) {
    setFont(windowFont());
    // Menus and drop-down lists are windows of their own; they take the
    // window's font too.
    setAttribute(Qt::WA_WindowPropagation);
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

void TForm1::setMaterialCaption(QRadioButton* button, const QString& caption) {
    if (auto* material = qobject_cast<MaterialButton*>(button))
        material->setCaption(caption);
    else
        button->setText(caption);
}

void TForm1::createControls() {
    auto* client = new QWidget(this);
    setCentralWidget(client);

    Paneimage = new Panel(themeColour(WindowFrame), client);
    Paneimage->setGeometry(kPanelWidth, 0, 570, 511);
    Paneimage->setCaption(QStringLiteral("Paneimage"));
    Image1 = new PictureView(Paneimage);
    Image1->setGeometry(1, 1, 568, 509);

    Panel1 = new Panel(themeColour(BtnFace), client);
    Panel1->setGeometry(0, 0, kPanelWidth, kClientHeight);

    // In creation order: later controls lie above earlier ones.
    Bevel3 = new Bevel(Bevel::Shape::Frame, Panel1);
    Bevel3->setGeometry(-1, 0, 145, 104);
    Bevel2 = new Bevel(Bevel::Shape::Spacer, Panel1);
    Bevel2->setGeometry(-1, 96, 146, 240);
    Bevel1 = new Bevel(Bevel::Shape::TopLine, Panel1);
    Bevel1->setGeometry(-2, 328, 146, 8000);

    materials_ = new MaterialGroup(this);
    auto* cuprum = new MaterialButton(QStringLiteral("Медь"), *materials_, Panel1);
    cuprum->setGeometry(0, 24, 49, 19);
    cuprum->setChecked(true);
    auto* aluminium = new MaterialButton(QStringLiteral("Алюминий"), *materials_, Panel1);
    aluminium->setGeometry(0, 48, 82, 19);
    auto* optic = new MaterialButton(QStringLiteral("Опто-волокно"), *materials_, Panel1);
    optic->setGeometry(0, 72, 100, 19);
    for (MaterialButton* b : {cuprum, aluminium, optic}) materials_->add(b);
    Cuprum = cuprum;
    Aluminium = aluminium;
    Optic = optic;

    Edit1 = fieldEdit(Panel1, {8, 456, 50, 23}, QString());
    Label1 = autoSizedLabel(Panel1, 8, 424, QStringLiteral("Масштаб  изображения"));
    Label2 = autoSizedLabel(Panel1, 5, 112, QStringLiteral("Общая длина= "));
    Label3 = autoSizedLabel(Panel1, 88, 112, QStringLiteral("0"));
    Label4 = autoSizedLabel(Panel1, 5, 175, QStringLiteral("Цена 1 метра"));
    Edit2 = fieldEdit(Panel1, {80, 168, 56, 23}, QStringLiteral("0"));
    Label5 = autoSizedLabel(Panel1, 6, 199, QStringLiteral("Затраты"));
    Edit3 = fieldEdit(Panel1, {80, 192, 56, 23}, QStringLiteral("0"));
    Label6 = autoSizedLabel(Panel1, 6, 440, QStringLiteral("(В метрах)"));
    ColorBox1 = new ColourBox(Panel1);
    ColorBox1->setGeometry(80, 216, 37, 22);
    Label7 = autoSizedLabel(Panel1, 5, 224, QStringLiteral("Цвет линии"));
    Label8 = fixedLabel(Panel1, {8, 336, 134, 32}, QStringLiteral("Введите разрешение экрана (PPI)"));
    Label8->setWordWrap(true);
    Edit5 = fieldEdit(Panel1, {8, 392, 50, 23}, QStringLiteral("150"));
    StaticText1 = fixedLabel(Panel1, {64, 399, 86, 16}, QStringLiteral("Пикселей/дюйм"));
    StaticText1->setFont(pixelsPerInchFont());
    {
        QPalette black = StaticText1->palette();
        black.setColor(QPalette::WindowText, Qt::black);
        StaticText1->setPalette(black);
    }
    StaticText2 = fixedLabel(Panel1, {5, 136, 97, 17}, QStringLiteral("Длина сегмента="));
    Segment = autoSizedLabel(Panel1, 103, 137, QStringLiteral("0"));

    const std::pair<QObject*, const char*> names[] = {
        {Paneimage, "Paneimage"}, {Image1, "Image1"}, {Panel1, "Panel1"}, {Bevel3, "Bevel3"}, {Bevel2, "Bevel2"},
        {Bevel1, "Bevel1"}, {Cuprum, "Cuprum"}, {Aluminium, "Aluminium"}, {Optic, "Optic"}, {Edit1, "Edit1"},
        {Label1, "Label1"}, {Label2, "Label2"}, {Label3, "Label3"}, {Label4, "Label4"}, {Edit2, "Edit2"},
        {Label5, "Label5"}, {Edit3, "Edit3"}, {Label6, "Label6"}, {ColorBox1, "ColorBox1"}, {Label7, "Label7"},
        {Label8, "Label8"}, {Edit5, "Edit5"}, {StaticText1, "StaticText1"}, {StaticText2, "StaticText2"},
        {Segment, "Segment"},
    };
    for (const auto& [control, name] : names) control->setObjectName(QLatin1String(name));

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
    // Some platforms name a drop-down list by its value and reach its label
    // through the "labelled by" relation, which a buddy sets.
    Label4->setBuddy(Edit2);
    Label5->setBuddy(Edit3);
    Label7->setBuddy(ColorBox1);
    Label8->setBuddy(Edit5);
    Label1->setBuddy(Edit1);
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
        reported([&] { core_->Image1MouseUp(button, shift, x, y); });
    };
}

void TForm1::FormCreate() {
    reported([&] { core_->FormCreate(); });
}

void TForm1::createMenu() {
    QMenuBar* bar = menuBar();
    const auto item = [](QMenu* menu, const QString& text) {
        QAction* action = menu->addAction(text);
        action->setMenuRole(QAction::NoRole);
        return action;
    };
    MenuItem1 = bar->addMenu(QStringLiteral("File"));
    MenuItem3 = item(MenuItem1, QStringLiteral("Open"));
    Save = item(MenuItem1, QStringLiteral("Save"));
    MenuItem4 = item(MenuItem1, QStringLiteral("Print"));
    MenuItem5 = item(MenuItem1, QStringLiteral("Exit"));
    Editing = bar->addMenu(QStringLiteral("Edit"));
    Undo = item(Editing, QStringLiteral("Undo"));
    MenuItem2 = item(Editing, QStringLiteral("Redo"));
    ClearIT = item(Editing, QStringLiteral("Clear"));
    MenuItem6 = bar->addMenu(QStringLiteral("Settings"));
    Change = item(MenuItem6, QStringLiteral("Change caption"));
    MenuItem7 = bar->addAction(QStringLiteral("About"));
    MenuItem7->setMenuRole(QAction::NoRole);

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
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    mouse_->watchWindow();
}
