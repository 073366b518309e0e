// safe_name and normalize.
#include "calc/nameFunctions.h"

#include "calc/calcLiterals.h"
#include "calc/calcStrings.h"
#include "platform/fileSystemRules.h"

namespace Calc {
namespace {
// '/' and '\' name subfolders in a new name, so a text meant as one name loses them on every target.
bool IsSeparator(QChar c) {
    return c == u'/' || c == u'\\';
}

// Control characters go, forbidden ones become '_', and the end may hold no dot or blank; a device name
// keeps its meaning only up to its first dot, so the '_' goes there.
QString WindowsName(const QString& text) {
    const Platform::TFileSystemRules rules = Platform::RulesOfKind(Platform::TFileSystemKind::Vfat);
    QString name;
    name.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 32)
            continue;
        name.append(IsSeparator(c) || rules.ForbiddenCharacters.contains(c) ? QChar(u'_') : c);
    }
    while (!name.isEmpty() && (name.back() == u'.' || name.back() == u' '))
        name.chop(1);
    if (Platform::IsReservedDeviceName(name)) {
        const qsizetype dot = name.indexOf(u'.');
        name.insert(dot < 0 ? name.size() : dot, u'_');
    }
    return name;
}

QString PosixName(const QString& text) {
    QString name;
    name.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() != 0)
            name.append(IsSeparator(c) ? QChar(u'_') : c);
    }
    return name;
}
} // namespace

QString SafeName(const QString& text, const QString& target) {
    if (target.compare(u"windows", Qt::CaseInsensitive) == 0)
        return WindowsName(text);
    if (target.compare(u"posix", Qt::CaseInsensitive) == 0)
        return PosixName(text);
    Fault(CalcStrings::MsgSafeNameTarget.arg(target));
}

QString NormalizeText(const QString& text, const QString& form) {
    const QString name = form.trimmed().toUpper();
    if (name == u"NFC")
        return text.normalized(QString::NormalizationForm_C);
    if (name == u"NFD")
        return text.normalized(QString::NormalizationForm_D);
    if (name == u"NFKC")
        return text.normalized(QString::NormalizationForm_KC);
    if (name == u"NFKD")
        return text.normalized(QString::NormalizationForm_KD);
    Fault(CalcStrings::MsgNormalForm.arg(form));
}
} // namespace Calc
