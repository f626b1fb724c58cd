/*
 * Keeps a CPU copy of a GL buffer's leading bytes and compares new data with it to find the single
 * span to send.
 */
#include "BufferMirror.h"

#include <algorithm>

namespace mk {

BufferMirror::BufferMirror(GLenum target) : target_(target) {
    glGenBuffers(1, &name_);
}

BufferMirror::~BufferMirror() {
    glDeleteBuffers(1, &name_);
}

bool BufferMirror::update(const void* data, std::size_t bytes) {
    glBindBuffer(target_, name_);
    const auto* in = static_cast<const unsigned char*>(data);
    if (bytes > capacity_) {
        // Twice the need is reserved, so 100 bytes make a store of 200 and later growth up to that
        // needs no new one.
        capacity_ = bytes * 2;
        glBufferData(target_, static_cast<GLsizeiptr>(capacity_), nullptr, GL_DYNAMIC_DRAW);
        glBufferSubData(target_, 0, static_cast<GLsizeiptr>(bytes), data);
        held_.assign(in, in + bytes);
        return true;
    }
    const std::size_t common = std::min(bytes, held_.size());
    const std::size_t lo = static_cast<std::size_t>(std::mismatch(in, in + common, held_.data()).first - in);
    // past what is held, everything goes; within it, the equal tail stays
    std::size_t hi = bytes;
    if (bytes <= held_.size())
        while (hi > lo && in[hi - 1] == held_[hi - 1]) --hi;
    if (hi > lo) {
        // Held 1 2 3 4 against new 1 9 3 4 gives lo 1 and hi 2, so one byte is sent.
        glBufferSubData(target_, static_cast<GLintptr>(lo), static_cast<GLsizeiptr>(hi - lo), in + lo);
        if (held_.size() < hi) held_.resize(hi);
        std::copy(in + lo, in + hi, held_.begin() + static_cast<std::ptrdiff_t>(lo));
    }
    return false;
}

} // namespace mk
