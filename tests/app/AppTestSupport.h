#pragma once

// What the program's tests share: message boxes and error reports answered and recorded
// in process, and the control libraries registered from the build's folder.

#include "CommonDialog.h"
#include "ErrorReport.h"
#include "MessageBox.h"

#include "objects/ObjectFactory.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace apptest {

struct Prompt {
    QString text;
    int style;
    QString title = {};
};

// Answers message boxes from a queue (OK, or No, when it runs dry) and keeps what was asked.
class ScriptedPrompter : public qly::Prompter {
public:
    ScriptedPrompter(QList<Prompt>& log, QList<int>& answers) : log_(log), answers_(answers) {}
    int MsgBox(const QString& prompt, int style, const QString& title, QWidget*) override
    {
        log_.append({prompt, style, title});
        if (!answers_.isEmpty())
            return answers_.takeFirst();
        return (style & 7) == qly::vbOKOnly ? qly::vbOK : qly::vbNo;
    }

private:
    QList<Prompt>& log_;
    QList<int>& answers_;
};

class RecordingPresenter : public qly::ErrorPresenter {
public:
    explicit RecordingPresenter(QList<qly::ErrorReportData>& log) : log_(log) {}
    void present(const qly::ErrorReportData& report) override { log_.append(report); }

private:
    QList<qly::ErrorReportData>& log_;
};

// Answers the common dialogs: each kind cancels unless the test has set its answer.
class ScriptedDialogs : public qly::DialogBackend {
public:
    bool chooseColor(uint32_t& colour, QWidget*) override { return answer(this->colour, colour); }
    // The font asked for is kept; the answer replaces it (the real dialog's underline
    // passes through, so a scripted answer should keep the one asked for).
    bool chooseFont(qly::FontChoice& font, QWidget*) override
    {
        fontAsked = font;
        return answer(this->font, font);
    }
    bool chooseOpenFile(const QString&, const QString&, QString& fileName, QWidget*) override
    {
        return answer(openFile, fileName);
    }
    bool chooseSaveFile(const QString&, const QString&, QString& fileName, QWidget*) override
    {
        return answer(saveFile, fileName);
    }

    std::optional<uint32_t> colour;
    std::optional<qly::FontChoice> font;
    qly::FontChoice fontAsked;
    std::optional<QString> openFile;
    std::optional<QString> saveFile;
    int shown = 0;

private:
    template <typename T>
    bool answer(const std::optional<T>& scripted, T& value)
    {
        ++shown;
        if (scripted)
            value = *scripted;
        return scripted.has_value();
    }
};

// Installs the recorders for the life of a test and puts the previous ones back after.
class ScriptedUi {
public:
    ScriptedUi()
        : previousPrompter_(qly::setPrompter(std::make_unique<ScriptedPrompter>(prompts, answers))),
          previousPresenter_(qly::setErrorPresenter(std::make_unique<RecordingPresenter>(reports)))
    {
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        previousDialogs_ = qly::setDialogBackend(std::move(scripted));
        qly::setMainWindowShown(true);
    }
    ~ScriptedUi()
    {
        qly::setPrompter(std::move(previousPrompter_));
        qly::setErrorPresenter(std::move(previousPresenter_));
        qly::setDialogBackend(std::move(previousDialogs_));
        qly::resetProgramEnding();
    }
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    QList<Prompt> prompts;
    QList<int> answers;
    QList<qly::ErrorReportData> reports;
    ScriptedDialogs* dialogs = nullptr;

private:
    std::unique_ptr<qly::DialogBackend> previousDialogs_;
    std::unique_ptr<qly::Prompter> previousPrompter_;
    std::unique_ptr<qly::ErrorPresenter> previousPresenter_;
};

// The element libraries build beside the test programs.
inline void registerControlLibraries()
{
    static const bool done = [] {
        for (const char* library : {"liblumpack.so", "libCurvix.so"}) {
            const QString path = QCoreApplication::applicationDirPath() + "/" + library;
            if (QFileInfo::exists(path))
                objects::registerLibrary(path);
        }
        return true;
    }();
    (void)done;
}

} // namespace apptest
