// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/adj.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QFocusEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>

#include <iterator>
#include <utility>

#include "ui/announce.h"
#include "ui/captionfit.h"
#include "ui/chordfilter.h"
#include "ui/desktop.h"
#include "ui/errorreport.h"
#include "ui/explain.h"
#include "ui/fonts.h"
#include "ui/help.h"
#include "ui/iconstyle.h"
#include "ui/menukey.h"
#include "ui_adj.h"
#include "window/controls.h"

TfAdj* fAdj = nullptr;

namespace {

using flexalia::TEnding;

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor ColourOf(flexalia::TColour colour) {
    switch (colour) {
    case flexalia::TColour::Red:
        return QColor(255, 0, 0);
    case flexalia::TColour::Yellow:
        return QColor(255, 255, 0);
    case flexalia::TColour::Lime:
        return QColor(0, 255, 0);
    case flexalia::TColour::Default:
        break;
    }
    return {};
}

// An empty palette resolves nothing, so the edit goes back to the colours it inherits. A
// coloured background takes its text colour with it: the theme's own text colour may be light
// (a dark theme), and red, yellow and lime are all light enough for black text to read at
// better than 5:1 on them.
void SetBackground(QLineEdit* edit, flexalia::TColour colour) {
    if (colour == flexalia::TColour::Default) {
        edit->setPalette(QPalette());
        return;
    }
    QPalette palette;
    palette.setColor(QPalette::Base, ColourOf(colour));
    palette.setColor(QPalette::Text, Qt::black);
    edit->setPalette(palette);
}

// Disabling the widget that holds the focus makes Qt hand the focus on to the next tab stop,
// as if the learner had pressed Tab. For an answer edit that would count as entering it and
// re-arm the accent buttons behind the program's back, so the window itself takes the focus
// instead. Merely dropping it would not do: a window activated without a focused control has
// Qt pick the first tab stop for it, an answer edit once the action button is off, which would
// then show its caret although no answer is awaited.
void SetEnabledQuietly(QWidget* widget, bool enabled) {
    if (!enabled && widget->window()->focusWidget() == widget)
        widget->window()->setFocus(Qt::OtherFocusReason);
    widget->setEnabled(enabled);
}

// Setting a line edit's text moves its caret and drops its selection even when the text stays
// the same; the score and the word shown are drawn after every command.
void SetTextIfChanged(QLineEdit* edit, const QString& text) {
    if (edit->text() != text)
        edit->setText(text);
}

} // namespace

// Tells the model when an answer edit becomes the focused control, and how: by the mouse,
// by the keyboard or the program, or handed back as a menu (opened by the mouse or the Alt
// key) or a dialog closes or the window is activated, whatever happened while the window was
// in the background. The model answers with what follows (the whole text selected), drawn
// before QLineEdit sees the event, which then keeps the selection as it is.
class TfAdj::TAnswerEntryWatcher : public QObject {
public:
    explicit TAnswerEntryWatcher(TfAdj* window) : Window_(window) {
        for (const TEndingControls& controls : Window_->Endings_)
            controls.Edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn)
            return false;
        for (TEnding ending : flexalia::kEndings) {
            if (Window_->AnswerEdit(ending) == watched) {
                const auto reason = static_cast<QFocusEvent*>(event)->reason();
                RunGuarded([this, ending, reason] {
                    Window_->Draw(Window_->Drill_.Enter(ending, EntryOf(reason)));
                });
            }
        }
        return false;
    }

private:
    static flexalia::TEntry EntryOf(Qt::FocusReason reason) {
        switch (reason) {
        case Qt::PopupFocusReason:
        case Qt::ActiveWindowFocusReason:
        case Qt::MenuBarFocusReason:
            return flexalia::TEntry::HandedBack;
        case Qt::MouseFocusReason:
            return flexalia::TEntry::Pointer;
        default:
            return flexalia::TEntry::Keyboard;
        }
    }

    TfAdj* Window_;
};

TfAdj::TfAdj(flexalia::TRandom random, QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TfAdj>()),
      Drill_(random ? std::move(random) : flexalia::TickSeededRandom()) {
    // fAdj names this window from here on, wherever it is made (the window tests make their
    // own): the accent routine reaches the answer edits through it, and what runs while the
    // creation handler holds an error report open (a window test's dialog answerer) finds this
    // window there already.
    fAdj = this;
    const QFont base = SetLayoutFont(this);
    ui->setupUi(this);
    Endings_ = {{{{ui->edAdjFS, ui->mOptionsQTypeFS},
                  {ui->edAdjMP, ui->mOptionsQTypeMP},
                  {ui->edAdjFP, ui->mOptionsQTypeFP}}}};

    // What else the layout file cannot say: the faces, the frame, the client area, and the
    // names a screen reader gives the controls, which the model's spoken lines use too.
    // Menus are windows of their own and take no font from the main window; they show in the
    // face of the menu bar above them.
    for (QMenu* menu : ui->mMenu->findChildren<QMenu*>())
        menu->setFont(base);
    QFont title = ui->StaticText1->font();
    title.setPixelSize(22);
    ui->StaticText1->setFont(title);
    ui->edEval->setFont(FixedPitchFont(kLayoutPixelSize));
    for (QLabel* label : ui->centralwidget->findChildren<QLabel*>()) {
        if (label != ui->StaticText1)
            FitCaption(label);
    }
    ui->edAdjMS->setAccessibleName(FromUtf8(flexalia::kMSName));
    for (TEnding ending : flexalia::kEndings)
        AnswerEdit(ending)->setAccessibleName(FromUtf8(flexalia::EndingName(ending)));
    QLineEdit* scores[] = {ui->edQuestions, ui->edCorrect, ui->edFalse, ui->edSuccess};
    for (std::size_t i = 0; i < std::size(scores); ++i)
        scores[i]->setAccessibleName(FromUtf8(flexalia::kScoreNames[i]));
    ui->edEval->setAccessibleName(FromUtf8(flexalia::kEvaluationName));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    resize(815, 374 + menuBar()->sizeHint().height());
    // The controls keep their places, so a smaller window would only hide some of them.
    setMinimumSize(size());
    move(137, 80);

    connect(ui->mExerciseNew, &QAction::triggered, this, &TfAdj::mExerciseNewClick);
    connect(ui->mExerciseReview, &QAction::triggered, this, &TfAdj::mExerciseReviewClick);
    connect(ui->mExerciseExit, &QAction::triggered, this, &TfAdj::mExerciseExitClick);
    connect(ui->btQuestion, &QPushButton::clicked, this, &TfAdj::btQuestionClick);
    connect(ui->mOptionsQuestions, &QAction::triggered, this, &TfAdj::mOptionsQuestionsClick);
    connect(ui->mOptionsQTypeFS, &QAction::triggered, this, &TfAdj::mOptionsQTypeFSClick);
    connect(ui->mOptionsQTypeMP, &QAction::triggered, this, &TfAdj::mOptionsQTypeMPClick);
    connect(ui->mOptionsQTypeFP, &QAction::triggered, this, &TfAdj::mOptionsQTypeFPClick);
    connect(ui->mOptionsRegExclude, &QAction::triggered, this, &TfAdj::mOptionsRegExcludeClick);
    connect(ui->mHelpExplain, &QAction::triggered, this, &TfAdj::mHelpExplainClick);
    connect(ui->mHelpGrammar, &QAction::triggered, this, &TfAdj::mHelpGrammarClick);
    connect(ui->mHelpHelp, &QAction::triggered, this, &TfAdj::mHelpHelpClick);
    connect(ui->mHelpAbout, &QAction::triggered, this, &TfAdj::mHelpAboutClick);
    for (std::size_t i = 0; i < flexalia::kAccents.size(); ++i) {
        const flexalia::TAccent& accent = flexalia::kAccents[i];
        auto* button = findChild<QPushButton*>(FromUtf8(accent.Id));
        button->setAccessibleName(FromUtf8(accent.Name));
        connect(button, &QPushButton::clicked, this, [this, i] {
            RunGuarded([this, i] { Draw(Drill_.Accent(static_cast<int32_t>(i))); });
        });
    }
    for (TEnding ending : flexalia::kEndings) {
        KeepChordsFromTyping(AnswerEdit(ending));
        // Every change of the text, by the learner or the program, so that the model always
        // knows what the field holds.
        connect(AnswerEdit(ending), &QLineEdit::textChanged, this,
                [this, ending](const QString& text) { Drill_.Type(ending, text.toStdString()); });
    }
    EntryWatcher_ = std::make_unique<TAnswerEntryWatcher>(this);
    OpenMenuBarWithF10(menuBar());

    // A copy, as every command gives: a step that sets off a command of its own (a field's text
    // set, a field entered) starts that command's state over the model's, under the steps
    // still being run.
    Draw(flexalia::TWindowState(Drill_.State()));
    FormCreate();
}

TfAdj::~TfAdj() {
    EntryWatcher_.reset();
    if (fAdj == this)
        fAdj = nullptr;
}

QLineEdit* TfAdj::AnswerEdit(TEnding ending) const {
    return Endings_[ending].Edit;
}

// Any step that fails leaves the steps after it undone, and the window opens as that step
// left it.
void TfAdj::FormCreate() {
    RunGuarded([this] { Draw(Drill_.ReadList()); });
}

void TfAdj::Draw(const flexalia::TWindowState& state) {
    SetCaption(ui->laQuestion, FromUtf8(state.QuestionLabel));
    SetTextIfChanged(ui->edAdjMS, FromUtf8(state.MS));
    for (TEnding ending : flexalia::kEndings) {
        const flexalia::TAnswerState& answer = state.Answer(ending);
        SetEnabledQuietly(AnswerEdit(ending), answer.Enabled);
        SetBackground(AnswerEdit(ending),
                      answer.Red ? flexalia::TColour::Red : flexalia::TColour::Default);
        Endings_[ending].Item->setChecked(answer.Ticked);
    }
    QStringList lines;
    for (const std::string& line : state.EvaluationLines)
        lines << FromUtf8(line);
    if (ui->edEval->toPlainText() != lines.join(QLatin1Char('\n'))) {
        ui->edEval->clear();
        for (const QString& line : lines)
            ui->edEval->appendPlainText(line);
    }
    SetTextIfChanged(ui->edQuestions, FromUtf8(state.Score.Questions));
    SetTextIfChanged(ui->edCorrect, FromUtf8(state.Score.Correct));
    SetTextIfChanged(ui->edFalse, FromUtf8(state.Score.False));
    SetTextIfChanged(ui->edSuccess, FromUtf8(state.Score.Success));
    SetBackground(ui->edSuccess, state.Score.SuccessColour);
    ui->btQuestion->setText(FromUtf8(state.Caption));
    ui->mExerciseReview->setEnabled(state.ReviewEnabled);
    ui->mHelpExplain->setEnabled(state.ExplainEnabled);
    ui->mOptionsRegExclude->setChecked(state.ExcludeRegularChecked);
    for (const flexalia::TStep& step : state.Steps)
        RunStep(state, step);
}

void TfAdj::RunStep(const flexalia::TWindowState& state, const flexalia::TStep& step) {
    switch (step.Kind) {
    case flexalia::TStepKind::Announce:
        Announce(this, FromUtf8(step.Text));
        break;
    case flexalia::TStepKind::Message:
        ShowMessage(this,
                    step.Icon == flexalia::TMessageIcon::Error ? QMessageBox::Critical
                                                               : QMessageBox::Information,
                    FromUtf8(step.Caption), FromUtf8(step.Text));
        break;
    case flexalia::TStepKind::Focus:
        Focus(step.Control);
        break;
    case flexalia::TStepKind::SelectAll:
        if (flexalia::IsAnswerControl(step.Control))
            AnswerEdit(flexalia::EndingOfControl(step.Control))->selectAll();
        break;
    case flexalia::TStepKind::ResetFields:
        // setText, unlike clear(), starts the edit's undo history afresh: Ctrl+Z in a new
        // question's field brings back no answer of the previous one.
        for (TEnding ending : flexalia::kEndings) {
            const flexalia::TAnswerState& answer = state.Answer(ending);
            if (answer.Reset)
                AnswerEdit(ending)->setText(FromUtf8(answer.Text));
        }
        break;
    case flexalia::TStepKind::EnableAction:
        SetEnabledQuietly(ui->btQuestion, state.ActionEnabled);
        break;
    case flexalia::TStepKind::Explain:
        ShowExplanation(this, Drill_.Explanation());
        break;
    }
}

void TfAdj::Focus(flexalia::TControl control) {
    switch (control) {
    case flexalia::TControl::None:
        setFocus(Qt::OtherFocusReason);
        break;
    case flexalia::TControl::ActionButton:
        ui->btQuestion->setFocus(Qt::OtherFocusReason);
        break;
    case flexalia::TControl::AnswerFS:
    case flexalia::TControl::AnswerMP:
    case flexalia::TControl::AnswerFP:
        AnswerEdit(flexalia::EndingOfControl(control))->setFocus(Qt::OtherFocusReason);
        break;
    case flexalia::TControl::MenuNew:
        OpenMenuOnItem(menuBar(), ui->mExerciseNew);
        break;
    case flexalia::TControl::MenuReview:
        OpenMenuOnItem(menuBar(), ui->mExerciseReview);
        break;
    }
}

void TfAdj::mExerciseNewClick() {
    RunGuarded([this] { Draw(Drill_.New()); });
}

void TfAdj::mExerciseReviewClick() {
    RunGuarded([this] { Draw(Drill_.Review()); });
}

void TfAdj::mExerciseExitClick() {
    RunGuarded([this] { close(); });
}

void TfAdj::btQuestionClick() {
    RunGuarded([this] { Draw(Drill_.Action()); });
}

void TfAdj::mOptionsQuestionsClick() {
    RunGuarded([this] {
        const flexalia::TQuestionsBox box = Drill_.QuestionsBox();
        QInputDialog dialog(this);
        dialog.setWindowTitle(FromUtf8(box.Caption));
        dialog.setLabelText(FromUtf8(box.Prompt));
        dialog.setTextValue(FromUtf8(box.Text));
        if (auto* edit = dialog.findChild<QLineEdit*>())
            edit->setAccessibleDescription(FromUtf8(box.Range));
        // Cancel and the close box leave the option as it was.
        if (dialog.exec() == QDialog::Accepted)
            Draw(Drill_.SetQuestions(dialog.textValue().toStdString()));
    });
}

// A checkable action has already flipped its own mark when `triggered` arrives; the mark
// is the model's, so drawing its state sets it back wherever the rules refuse the change.
void TfAdj::mOptionsQTypeFSClick() {
    RunGuarded([this] { Draw(Drill_.ToggleEnding(TEnding::FS)); });
}

void TfAdj::mOptionsQTypeMPClick() {
    RunGuarded([this] { Draw(Drill_.ToggleEnding(TEnding::MP)); });
}

void TfAdj::mOptionsQTypeFPClick() {
    RunGuarded([this] { Draw(Drill_.ToggleEnding(TEnding::FP)); });
}

void TfAdj::mOptionsRegExcludeClick() {
    RunGuarded([this] { Draw(Drill_.ToggleExcludeRegular()); });
}

void TfAdj::mHelpExplainClick() {
    RunGuarded([this] { Draw(Drill_.Explain()); });
}

void TfAdj::mHelpGrammarClick() {
    RunGuarded([] { fHelp->ShowHelpText(QString::fromLatin1(flexalia::kGrammarHelpFileName)); });
}

void TfAdj::mHelpHelpClick() {
    RunGuarded([] { fHelp->ShowHelpText(QString::fromLatin1(flexalia::kProgramHelpFileName)); });
}

void TfAdj::mHelpAboutClick() {
    RunGuarded([this] { ShowProgramInformation(this); });
}

void AppendCharacter(const QString& tag, const QString& character) {
    if (fAdj == nullptr)
        return;
    fAdj->Draw(fAdj->Drill().AppendCharacter(tag.toStdString(), character.toStdString()));
}

int RunFlexalia() {
    SetUpDesktop();
    UseIconStyle();
    // The creation handler runs inside the constructor, so an error in reading the list is
    // reported before any window is shown; after OK the window opens as the failed step left
    // it, after Abort the process is already gone.
    fAdj = new TfAdj;
    fHelp = new TfHelp;
    fAdj->show();
    QApplication::exec();
    delete fHelp;
    fHelp = nullptr;
    delete fAdj;
    return 0;
}
