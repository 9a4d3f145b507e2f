#include "practice/QuestionPicture.h"

#include "core/RunState.h"
#include "platform/HtmlView.h"
#include "platform/Platform.h"
#include "store/ErrorLog.h"
#include "store/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <memory>

QString PictureFile() { return temporaryFolder() + QStringLiteral("/msado24.tlb"); }

namespace {
bool writeWhole(QFileDevice& file, const QByteArray& bytes)
{
    return file.write(bytes) == bytes.size() && file.flush();
}

// A file of this user's only (mode 0600, a fresh name), kept for the whole run and rewritten with
// each picture: unlike a fixed name in the shared temporary folder, no one else can plant it.
QString writeFallbackFile(const QByteArray& bytes, QString* error)
{
    static std::unique_ptr<QTemporaryFile> fallback;
    if (!fallback) {
        auto created = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/econlaw-picture-XXXXXX"));
        if (!created->open()) {
            if (error)
                *error = created->errorString();
            return {};
        }
        fallback = std::move(created);
    }
    if (!fallback->resize(0) || !fallback->seek(0) || !writeWhole(*fallback, bytes)) {
        if (error)
            *error = fallback->errorString();
        return {};
    }
    return fallback->fileName();
}
}

QString writePictureFile(const QByteArray& bytes, QString* error)
{
    const QString target = PictureFile();
    if (QFile::exists(target))
        QFile::remove(target);
    QFile file(target);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && writeWhole(file, bytes)) {
        file.close();
        return target;
    }
    file.close();
    return writeFallbackFile(bytes, error);
}

void ShowQuestionPicture(HtmlView* view)
{
    const RecordSet* set = runState().CurrentSet.get();
    const QVariant picture = set && set->hasCurrent() ? set->field(QStringLiteral("pic")) : QVariant();
    if (picture.isNull()) {
        view->hide();
        return;
    }
    view->show();
    QString error;
    const QString written = writePictureFile(picture.toByteArray(), &error);
    if (written.isEmpty()) {
        logUnexpectedError(QStringLiteral("picture file: ") + error);
        view->clear();   // nowhere to write: the question shows without its picture
    } else {
        view->openFile(written);
    }
}

void refuseCopyingFrom(HtmlView* view)
{
    QObject::connect(view, &HtmlView::contextMenuRequested, view, [](HtmlViewRequest* request) { request->cancel(); });
    QObject::connect(view, &HtmlView::copyRequested, view, [](HtmlViewRequest* request) {
        request->cancel();
        showOk(QStringLiteral("禁止复制"), QString());   // the platform's own title
    });
    QObject::connect(view, &HtmlView::cutRequested, view, [](HtmlViewRequest* request) {
        request->cancel();
        showOk(QStringLiteral("禁止剪切"), QString());
    });
}
