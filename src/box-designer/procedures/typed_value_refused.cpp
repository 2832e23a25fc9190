#include "box-designer/procedures/typed_value_refused.h"

#include "common/program_context.h"
#include "common/ui_services.h"
#include "box-designer/procedures/project_session.h"

namespace zeph {

std::string BoxName(const std::string& label) {
    std::string name = label;
    while (!name.empty() && (name.back() == ':' || name.back() == ' ')) name.pop_back();
    return name;
}

void TellTypedValueRefused(ProjectSession& s, const std::string& value, const std::string& label,
                           const std::string& window, const std::string& why) {
    s.ctx.Ui->RestorePointer();
    const std::string reason = why.empty() ? std::string() : "\n\n" + why;
    s.ctx.Ui->ShowMessage(LanguageTextOr(s.ctx, kTypedValueRefusedString,
                                         "%3: the value \xE2\x80\x9C%1\xE2\x80\x9D of %2 cannot be taken, so the "
                                         "command was stopped there. Correct the value marked in red, then try "
                                         "again.",
                                         {value, BoxName(label), window}) +
                              reason,
                          MessageIcon::Exclamation);
}

}  // namespace zeph
