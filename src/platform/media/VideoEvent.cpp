/*
 * Gives each kind of video event a fixed lowercase word, and "?" for a value outside the
 * enumeration.
 */
#include "platform/media/VideoEvent.h"

namespace mk {

const char* videoEventName(VideoEventKind kind) {
    switch (kind) {
    case VideoEventKind::Prepared:
        return "prepared";
    case VideoEventKind::Started:
        return "started";
    case VideoEventKind::Finished:
        return "finished";
    case VideoEventKind::Error:
        return "error";
    }
    return "?";
}

} // namespace mk
