/*
 * Counts GL calls by swapping the function pointers that epoxy dispatches through. install() looks
 * up the driver's addresses, keeps them in `real`, and puts a hook in each slot; from then on a
 * call made through epoxy adds to the shared tally and goes on to the driver. Most hooks are
 * generated from the slot's type, while the three upload calls have handwritten ones that also
 * measure their data.
 */
#include "GlCallCounter.h"

#include <SDL.h>
#include <cstring>
#include <epoxy/gl.h>
#include <type_traits>
#include <vector>

namespace mk {
namespace {

enum class Kind { Other, Draw, State, Uniform };

// Plain integers without a lock, so the counted GL calls and the reads of the tally belong on one
// thread.
GlCallCounter::Counts tally;
bool hooked = false;

void count(Kind kind) {
    ++tally.calls;
    switch (kind) {
    case Kind::Draw:
        ++tally.draws;
        break;
    case Kind::State:
        ++tally.states;
        break;
    case Kind::Uniform:
        ++tally.uniforms;
        break;
    case Kind::Other:
        break;
    }
}

// The driver's own entry point behind each of epoxy's slots, once hooked.
template <auto* Slot> std::remove_pointer_t<decltype(Slot)> real = nullptr;

// Each slot gets a function of its own, which therefore knows its driver address without a lookup.
// Returning the call directly also works where R is void.
template <auto* Slot, Kind K, typename R, typename... A> R GLAPIENTRY counted(A... a) {
    count(K);
    return real<Slot>(a...);
}

// The pointer passed in serves only to deduce R and A from its type; its value is not used.
template <auto* Slot, Kind K, typename R, typename... A> auto hookFor(R(GLAPIENTRY*)(A...)) {
    return &counted<Slot, K, R, A...>;
}

// The uploads: what a call hands to GL, in bytes.
std::uint64_t texelBytes(GLsizei w, GLsizei h, GLenum format) {
    // One byte is assumed for each channel, and a format other than the three named counts as four
    // channels: 256 by 256 in GL_RGB gives 196608 bytes.
    const int channels = format == GL_RED ? 1 : format == GL_RG ? 2 : format == GL_RGB ? 3 : 4;
    return static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) *
           static_cast<std::uint64_t>(channels);
}
void GLAPIENTRY bufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    count(Kind::Other);
    // Null data only reserves storage, so nothing is added. When BufferMirror grows its store, the
    // bytes are counted by the glBufferSubData that follows.
    if (data) tally.uploadBytes += static_cast<std::uint64_t>(size);
    real<&epoxy_glBufferData>(target, size, data, usage);
}
void GLAPIENTRY bufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
    count(Kind::Other);
    tally.uploadBytes += static_cast<std::uint64_t>(size);
    real<&epoxy_glBufferSubData>(target, offset, size, data);
}
void GLAPIENTRY texImage2D(GLenum target, GLint level, GLint internal, GLsizei w, GLsizei h, GLint border,
                           GLenum format, GLenum type, const void* data) {
    count(Kind::Other);
    if (data) tally.uploadBytes += texelBytes(w, h, format);
    real<&epoxy_glTexImage2D>(target, level, internal, w, h, border, format, type, data);
}

// One row of the hook table: `slot` is the address of epoxy's pointer variable, `hook` the
// function to put there, and `realSlot` the place that keeps the driver's address.
struct Entry {
    const char* name;
    void** slot;
    void* hook;
    void** realSlot;
};

template <auto* Slot, Kind K> Entry entry(const char* name) {
    return {name, reinterpret_cast<void**>(Slot), reinterpret_cast<void*>(hookFor<Slot, K>(*Slot)),
            reinterpret_cast<void**>(&real<Slot>)};
}
// The hook arrives as a bare pointer, so the compiler cannot check it: its signature has to match
// the slot's exactly.
template <auto* Slot> Entry custom(const char* name, void* hook) {
    return {name, reinterpret_cast<void**>(Slot), hook, reinterpret_cast<void**>(&real<Slot>)};
}

// Epoxy defines the gl names as macros themselves. An argument used with # or ## is not expanded,
// so the name stays as written for both the slot and the lookup; passing it through another macro
// first would break that.
#define MK_GL(name, kind) entry<&epoxy_##name, Kind::kind>(#name)

// Every entry point the renderers, the texture cache and the screenshot call.
std::vector<Entry> entries() {
    // A GL function left out of this table still works but is not counted.
    return {
        MK_GL(glDrawElements, Draw),
        MK_GL(glDrawArrays, Draw),
        MK_GL(glDrawElementsInstanced, Draw),
        MK_GL(glDrawArraysInstanced, Draw),
        MK_GL(glBindVertexArray, State),
        MK_GL(glBindBuffer, State),
        MK_GL(glBindTexture, State),
        MK_GL(glActiveTexture, State),
        MK_GL(glUseProgram, State),
        MK_GL(glEnable, State),
        MK_GL(glDisable, State),
        MK_GL(glDepthMask, State),
        MK_GL(glDepthFunc, State),
        MK_GL(glBlendFunc, State),
        MK_GL(glCullFace, State),
        MK_GL(glFrontFace, State),
        MK_GL(glViewport, State),
        MK_GL(glScissor, State),
        MK_GL(glClearColor, State),
        MK_GL(glPixelStorei, State),
        MK_GL(glReadBuffer, State),
        MK_GL(glUniform1f, Uniform),
        MK_GL(glUniform1i, Uniform),
        MK_GL(glUniform2f, Uniform),
        MK_GL(glUniform3f, Uniform),
        MK_GL(glUniform4f, Uniform),
        MK_GL(glUniform1fv, Uniform),
        MK_GL(glUniform3fv, Uniform),
        MK_GL(glUniform4fv, Uniform),
        MK_GL(glUniformMatrix4fv, Uniform),
        MK_GL(glClear, Other),
        MK_GL(glTexBuffer, Other),
        MK_GL(glVertexAttribPointer, Other),
        MK_GL(glVertexAttribDivisor, Other),
        MK_GL(glEnableVertexAttribArray, Other),
        MK_GL(glGenBuffers, Other),
        MK_GL(glGenVertexArrays, Other),
        MK_GL(glGenTextures, Other),
        MK_GL(glDeleteBuffers, Other),
        MK_GL(glDeleteVertexArrays, Other),
        MK_GL(glDeleteTextures, Other),
        MK_GL(glTexParameteri, Other),
        MK_GL(glGenerateMipmap, Other),
        MK_GL(glReadPixels, Other),
        MK_GL(glFinish, Other),
        MK_GL(glGetIntegerv, Other),
        MK_GL(glGetUniformLocation, Other),
        MK_GL(glCreateShader, Other),
        MK_GL(glShaderSource, Other),
        MK_GL(glCompileShader, Other),
        MK_GL(glGetShaderiv, Other),
        MK_GL(glGetShaderInfoLog, Other),
        MK_GL(glDeleteShader, Other),
        MK_GL(glCreateProgram, Other),
        MK_GL(glAttachShader, Other),
        MK_GL(glLinkProgram, Other),
        MK_GL(glGetProgramiv, Other),
        MK_GL(glGetProgramInfoLog, Other),
        MK_GL(glDeleteProgram, Other),
        custom<&epoxy_glBufferData>("glBufferData", reinterpret_cast<void*>(&bufferData)),
        custom<&epoxy_glBufferSubData>("glBufferSubData", reinterpret_cast<void*>(&bufferSubData)),
        custom<&epoxy_glTexImage2D>("glTexImage2D", reinterpret_cast<void*>(&texImage2D)),
    };
}

#undef MK_GL

} // namespace

bool GlCallCounter::install() {
    // A second call changes nothing, and the running counts are kept.
    if (hooked) return true;
    const auto all = entries();
    std::vector<void*> found(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        // All addresses are found before any slot is written, so a failure leaves no half-hooked
        // table. They are asked of SDL because an epoxy slot may still hold a resolver, which on
        // its first call writes the driver's address into the slot and would remove the hook.
        found[i] = SDL_GL_GetProcAddress(all[i].name);
        if (!found[i]) return false;
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The driver's address goes in before the hook, so a hook cannot run with a null `real`.
        // Bytes are copied because the variables are function pointers of differing types, not
        // void pointers.
        std::memcpy(all[i].realSlot, &found[i], sizeof(void*));
        std::memcpy(all[i].slot, &all[i].hook, sizeof(void*));
    }
    hooked = true;
    tally = {};
    return true;
}

bool GlCallCounter::installed() {
    return hooked;
}

GlCallCounter::Counts GlCallCounter::counts() {
    return tally;
}

void GlCallCounter::reset() {
    tally = {};
}

} // namespace mk
