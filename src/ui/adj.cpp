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

#include <algorithm>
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
#include "window/speech.h"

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

} // namespace

// Decides when an answer edit is entered: when it becomes the focused control by the mouse,
// the keyboard or the program. Focus that Qt hands back to the window's focused control, as a
// menu (opened by the mouse or the Alt key) or a dialog closes or the window is activated, is
// not an entering, whatever happened while the window was in the background: the program may
// have moved that control's focus and judged its answer then. Entering from the keyboard or
// the program also selects the whole text; a mouse click leaves the caret where it fell.
class TfAdj::TAnswerEntryWatcher : public QObject {
public:
    explicit TAnswerEntryWatcher(TfAdj* window) : Window_(window) {
        for (const TEndingControls& controls : Window_->Endings_)
            controls.Edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (!IsHandedBack(reason))
                Enter(static_cast<QLineEdit*>(watched), reason);
        }
        return false;
    }

private:
    static bool IsHandedBack(Qt::FocusReason reason) {
        return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason ||
               reason == Qt::MenuBarFocusReason;
    }

    void Enter(QLineEdit* edit, Qt::FocusReason reason) {
        for (const TEndingControls& controls : Window_->Endings_) {
            if (controls.Edit == edit)
                (Window_->*controls.Enter)();
        }
        // Selected before QLineEdit sees the event, which then keeps the selection as it is.
        if (reason != Qt::MouseFocusReason)
            edit->selectAll();
    }

    TfAdj* Window_;
};

TfAdj::TfAdj(flexalia::TRandom random, QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TfAdj>()),
      Exercise_(random ? std::move(random) : flexalia::TickSeededRandom()) {
    // fAdj names this window from here on, wherever it is made (the window tests make their
    // own): the accent routine reaches the answer edits through it, and what runs while the
    // creation handler holds an error report open (a window test's dialog answerer) finds this
    // window there already.
    fAdj = this;
    const QFont base = SetLayoutFont(this);
    ui->setupUi(this);
    Endings_ = {{{{ui->edAdjFS, ui->mOptionsQTypeFS, &TfAdj::edAdjFSEnter},
                  {ui->edAdjMP, ui->mOptionsQTypeMP, &TfAdj::edAdjMPEnter},
                  {ui->edAdjFP, ui->mOptionsQTypeFP, &TfAdj::edAdjFPEnter}}}};

    // What else the layout file cannot say: the faces, the frame, the client area.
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
    connect(ui->btAcirc, &QPushButton::clicked, this, &TfAdj::btAcircClick);
    connect(ui->btEaigu, &QPushButton::clicked, this, &TfAdj::btEaiguClick);
    connect(ui->btEgrave, &QPushButton::clicked, this, &TfAdj::btEgraveClick);
    connect(ui->btEcirc, &QPushButton::clicked, this, &TfAdj::btEcircClick);
    connect(ui->btEtrema, &QPushButton::clicked, this, &TfAdj::btEtremaClick);
    connect(ui->btIcirc, &QPushButton::clicked, this, &TfAdj::btIcircClick);
    connect(ui->btItrema, &QPushButton::clicked, this, &TfAdj::btItremaClick);
    connect(ui->btUcirc, &QPushButton::clicked, this, &TfAdj::btUcircClick);
    connect(ui->btCcedil, &QPushButton::clicked, this, &TfAdj::btCcedilClick);
    for (TEnding ending : flexalia::kEndings)
        KeepChordsFromTyping(AnswerEdit(ending));
    EntryWatcher_ = std::make_unique<TAnswerEntryWatcher>(this);
    OpenMenuBarWithF10(menuBar());

    ui->btQuestion->setFocus();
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
    RunGuarded([this] {
        Exercise_.ReadList();
        Exercise_.SetStartOptions();
        ui->mExerciseNew->trigger();
    });
}

flexalia::TTicked TfAdj::Ticked() const {
    flexalia::TTicked ticked{};
    for (TEnding ending : flexalia::kEndings)
        ticked[ending] = Endings_[ending].Item->isChecked();
    return ticked;
}

void TfAdj::mExerciseNewClick() {
    RunGuarded([this] {
        Exercise_.NewExercise();
        ShowNewExercise();
    });
}

void TfAdj::mExerciseReviewClick() {
    RunGuarded([this] {
        if (Exercise_.NewReview())
            ShowNewExercise();
    });
}

// A new exercise, of the whole list or of a review, before its first question.
void TfAdj::ShowNewExercise() {
    SetCaption(ui->laQuestion, FromUtf8(Exercise_.QuestionLabel()));
    ui->edAdjMS->clear();
    for (TEnding ending : flexalia::kEndings)
        AnswerEdit(ending)->clear();
    ui->edEval->clear();
    ShowScore();
    ShowCycleStep();
    const bool wasOff = !ui->btQuestion->isEnabled();
    ui->btQuestion->setEnabled(flexalia::CycleEnabled(Exercise_.Cycle()));
    // An ended exercise left the focus with no control, the button having gone off under it
    // (or with the menu bar, for a command chosen there): the new exercise starts from the
    // button, as at start-up, so that Space asks its first question at once. A learner who
    // went back into an answer field meanwhile stays there.
    const bool inAnswerField = std::ranges::any_of(
        flexalia::kEndings, [this](TEnding ending) { return focusWidget() == AnswerEdit(ending); });
    if (wasOff && ui->btQuestion->isEnabled() && !inAnswerField)
        ui->btQuestion->setFocus(Qt::OtherFocusReason);
}

void TfAdj::mExerciseExitClick() {
    RunGuarded([this] { close(); });
}

void TfAdj::btQuestionClick() {
    RunGuarded([this] {
        if (Exercise_.Cycle() == flexalia::TCycle::AnswerAwaited)
            Evaluate();
        else
            NewQuestion();
    });
}

void TfAdj::NewQuestion() {
    const flexalia::TTicked ticked = Ticked();
    switch (Exercise_.NewQuestion(ticked)) {
    case flexalia::TQuestionResult::AnswerAwaited:
        return; // the button evaluates while an answer is awaited; nothing to show
    case flexalia::TQuestionResult::NoEndingTicked:
        ShowMessage(this, QMessageBox::Critical, FromUtf8(flexalia::kInvalidSelectionCaption),
                    FromUtf8(flexalia::kInvalidSelectionText));
        return;
    case flexalia::TQuestionResult::NothingToAsk:
        ShowMessage(this, QMessageBox::Information, FromUtf8(flexalia::kMessageCaption),
                    FromUtf8(Exercise_.NothingToAskText()));
        return;
    case flexalia::TQuestionResult::Drawn:
        break;
    }
    SetCaption(ui->laQuestion, FromUtf8(Exercise_.QuestionLabel()));
    ui->edAdjMS->setText(FromUtf8(Exercise_.ShownMS()));
    for (TEnding ending : flexalia::kEndings)
        SetEnabledQuietly(AnswerEdit(ending), ticked[ending]);
    // The question is said first, then the field it is to be answered in. The focus moves
    // before the previous answers are cleared: a screen reader that takes the clearing of
    // the field about to be focused for the move itself would say nothing of the move.
    Announce(this, ui->laQuestion->text() + QStringLiteral(" : ") + ui->edAdjMS->text());
    if (const auto active = flexalia::EndingFromTag(Exercise_.ActiveField()))
        AnswerEdit(*active)->setFocus(Qt::OtherFocusReason);
    for (TEnding ending : flexalia::kEndings) {
        AnswerEdit(ending)->clear();
        SetBackground(AnswerEdit(ending), flexalia::TColour::Default);
    }
    ui->edEval->clear();
    ShowCycleStep();
}

void TfAdj::Evaluate() {
    flexalia::TTyped typed;
    for (TEnding ending : flexalia::kEndings)
        typed[ending] = AnswerEdit(ending)->text().toStdString();
    const flexalia::TEvaluation evaluation = Exercise_.Evaluate(Ticked(), typed);
    if (evaluation.Result == flexalia::TEvaluationResult::NoAnswerAwaited)
        return; // the button draws a question then; nothing to show

    ui->edEval->clear();
    for (const std::string& line : evaluation.Lines)
        ui->edEval->appendPlainText(FromUtf8(line));
    for (TEnding ending : flexalia::kEndings) {
        if (evaluation.Red[ending])
            SetBackground(AnswerEdit(ending), flexalia::TColour::Red);
    }
    ShowScore();
    ShowCycleStep();
    Announce(this, FromUtf8(flexalia::SpokenVerdict(evaluation, Exercise_)) + QStringLiteral(". ") +
                       SpokenScore());
    // The button is switched off only once the learner has read the end message.
    if (evaluation.Ended)
        ShowMessage(this, QMessageBox::Information, FromUtf8(flexalia::kMessageCaption),
                    FromUtf8(flexalia::kEndOfExerciseText));
    SetEnabledQuietly(ui->btQuestion, flexalia::CycleEnabled(Exercise_.Cycle()));
}

// The action button's caption, the review item and the explanation item follow the step of
// the cycle.
void TfAdj::ShowCycleStep() {
    ui->btQuestion->setText(FromUtf8(flexalia::CycleCaption(Exercise_.Cycle())));
    ui->mExerciseReview->setEnabled(Exercise_.ReviewAvailable());
    ui->mHelpExplain->setEnabled(Exercise_.ExplanationAvailable());
}

// The score as a screen reader says it: each score edit's name and number.
QString TfAdj::SpokenScore() const {
    QStringList parts;
    for (const QLineEdit* edit : {ui->edQuestions, ui->edCorrect, ui->edFalse, ui->edSuccess})
        parts << edit->accessibleName() + QLatin1Char(' ') + edit->text();
    return parts.join(QStringLiteral(", "));
}

// The score edits, empty until the first evaluation of an exercise.
void TfAdj::ShowScore() {
    const flexalia::TScore score = Exercise_.Score();
    ui->edQuestions->setText(FromUtf8(score.Questions));
    ui->edCorrect->setText(FromUtf8(score.Correct));
    ui->edFalse->setText(FromUtf8(score.False));
    ui->edSuccess->setText(FromUtf8(score.Success));
    SetBackground(ui->edSuccess, score.SuccessColour);
}

void TfAdj::mOptionsQuestionsClick() {
    RunGuarded([this] {
        bool accepted = false;
        const QString text = QInputDialog::getText(
            this, FromUtf8(flexalia::kQuestionsBoxCaption), FromUtf8(flexalia::kQuestionsBoxPrompt),
            QLineEdit::Normal, FromUtf8(Exercise_.QuestionsBoxText()), &accepted);
        // Cancel and the close box leave the option as it was.
        if (accepted)
            Exercise_.SetQuestionsFromText(text.toStdString());
    });
}

// A checkable action has already flipped its own mark when `triggered` arrives; the mark
// belongs to the exercise's rules, so it is set back wherever they refuse the change.
void TfAdj::ToggleEnding(TEnding ending) {
    QAction* item = Endings_[ending].Item;
    const bool before = !item->isChecked();
    item->setChecked(Exercise_.EndingToggleAllowed() ? !before : before);
}

void TfAdj::mOptionsQTypeFSClick() {
    RunGuarded([this] { ToggleEnding(TEnding::FS); });
}

void TfAdj::mOptionsQTypeMPClick() {
    RunGuarded([this] { ToggleEnding(TEnding::MP); });
}

void TfAdj::mOptionsQTypeFPClick() {
    RunGuarded([this] { ToggleEnding(TEnding::FP); });
}

void TfAdj::mOptionsRegExcludeClick() {
    RunGuarded([this] { Exercise_.SetExcludeRegularOption(ui->mOptionsRegExclude->isChecked()); });
}

void TfAdj::mHelpExplainClick() {
    RunGuarded([this] {
        if (Exercise_.ExplanationAvailable())
            ShowExplanation(this, Exercise_.Explanation());
    });
}

void TfAdj::mHelpGrammarClick() {
    RunGuarded([] { fHelp->ShowHelpText(FromUtf8(kGrammarHelpFileName)); });
}

void TfAdj::mHelpHelpClick() {
    RunGuarded([] { fHelp->ShowHelpText(QStringLiteral("help2.txt")); });
}

void TfAdj::mHelpAboutClick() {
    RunGuarded([this] { ShowProgramInformation(this); });
}

void TfAdj::AppendAccent(char16_t letter) {
    RunGuarded([this, letter] {
        AppendCharacter(FromUtf8(Exercise_.ActiveField()), QString(QChar(letter)));
    });
}

void TfAdj::btAcircClick() {
    AppendAccent(u'\u00E2');
}

void TfAdj::btEaiguClick() {
    AppendAccent(u'\u00E9');
}

void TfAdj::btEgraveClick() {
    AppendAccent(u'\u00E8');
}

void TfAdj::btEcircClick() {
    AppendAccent(u'\u00EA');
}

void TfAdj::btEtremaClick() {
    AppendAccent(u'\u00EB');
}

void TfAdj::btIcircClick() {
    AppendAccent(u'\u00EE');
}

void TfAdj::btItremaClick() {
    AppendAccent(u'\u00EF');
}

void TfAdj::btUcircClick() {
    AppendAccent(u'\u00FB');
}

void TfAdj::btCcedilClick() {
    AppendAccent(u'\u00E7');
}

void TfAdj::edAdjFSEnter() {
    RunGuarded([this] { Exercise_.SetActiveField(flexalia::EndingTag(TEnding::FS)); });
}

void TfAdj::edAdjMPEnter() {
    RunGuarded([this] { Exercise_.SetActiveField(flexalia::EndingTag(TEnding::MP)); });
}

void TfAdj::edAdjFPEnter() {
    RunGuarded([this] { Exercise_.SetActiveField(flexalia::EndingTag(TEnding::FP)); });
}

void AppendCharacter(const QString& tag, const QString& character) {
    if (fAdj == nullptr)
        return;
    const auto ending = flexalia::EndingFromTag(tag.toStdString());
    if (!ending)
        return;
    QLineEdit* target = fAdj->AnswerEdit(*ending);
    // Always at the end of the whole text, whatever the caret or the selection.
    target->setText(target->text() + character);
    target->setFocus(Qt::OtherFocusReason);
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
