/*
 * Lists setText and setFontSize in the method table of Text.
 */
#include "platform/ui/Text.h"

namespace mk {

MK_METHODS(Text, MK_METHOD(Text, setText), MK_METHOD(Text, setFontSize))

} // namespace mk
