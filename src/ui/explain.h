// SPDX-License-Identifier: GPL-3.0-or-later
// TfExplain, the window that explains the latest evaluated answer, and the way to open it.
#pragma once

#include <QDialog>

#include <memory>

#include "explanation/explanation.h"

// The generated form stays out of this header: uic writes it into the build folder of the
// window library only, and the program and the tests include this header from elsewhere.
namespace Ui {
class TfExplain;
}

// For each form asked: the answer with its differing characters marked, the correct form, the
// kind of mistake and the rule, in a read-only text; and a button per section of the grammar
// help those rules come from, which opens the help window there.
class TfExplain : public QDialog {
    Q_OBJECT
public:
    explicit TfExplain(const flexalia::TExplanation& explanation, QWidget* parent = nullptr);
    ~TfExplain() override;

private:
    std::unique_ptr<Ui::TfExplain> ui;
};

// Opens the explanation over `parent`, which it blocks until it is closed; it is deleted once
// closed.
void ShowExplanation(QWidget* parent, const flexalia::TExplanation& explanation);
