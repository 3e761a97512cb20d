/*
 * Keeps the list of GL entry points in one macro and builds the function table from it, so that
 * the table's members and the code that loads them cannot drift apart. A backend makes its context
 * current, passes its lookup to LoadFunctions and gets a filled table by value; GL calls then go
 * through that table. Prototypes are switched off before the GL header is included, which leaves
 * its types and constants but declares no functions to link against. The dialect is chosen
 * separately and affects only the shader header.
 */
#pragma once
// The GL entry points the renderer uses, loaded at run time from the current
// context. The same table serves an OpenGL ES 3.0 context and the desktop GL
// 3.3 core fallback, which share every function listed here. Each backend
// that opens a context hands its own lookup of entry points to LoadFunctions.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

#include <string>

namespace snipnet::gl {

// Calls X(type, name) once per entry point, where type is the function pointer type from the GL
// header and name is the GL name without its gl prefix. Whoever expands the list defines X first
// and undefines it afterwards. To add a function, add one line here: the member and its loading
// follow from it. It must exist in both kinds of context, because loading stops with an exception
// at the first name that the lookup cannot find. Each line except the last needs its trailing
// backslash, or the list ends early.
#define SNIPNET_GL_FUNCTIONS(X)                                              \
  X(PFNGLGETSTRINGPROC, GetString)                                           \
  X(PFNGLGETINTEGERVPROC, GetIntegerv)                                       \
  X(PFNGLGETERRORPROC, GetError)                                             \
  X(PFNGLVIEWPORTPROC, Viewport)                                             \
  X(PFNGLCLEARCOLORPROC, ClearColor)                                         \
  X(PFNGLCLEARPROC, Clear)                                                   \
  X(PFNGLENABLEPROC, Enable)                                                 \
  X(PFNGLDISABLEPROC, Disable)                                               \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                           \
  X(PFNGLDEPTHFUNCPROC, DepthFunc)                                           \
  X(PFNGLDEPTHMASKPROC, DepthMask)                                           \
  X(PFNGLCREATESHADERPROC, CreateShader)                                     \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                                     \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                                   \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                                       \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                             \
  X(PFNGLDELETESHADERPROC, DeleteShader)                                     \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                   \
  X(PFNGLATTACHSHADERPROC, AttachShader)                                     \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                                       \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                     \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                           \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                   \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                                         \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                         \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                             \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                                           \
  X(PFNGLUNIFORM1FPROC, Uniform1f)                                           \
  X(PFNGLUNIFORM2FPROC, Uniform2f)                                           \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                                         \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                   \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                                         \
  X(PFNGLBUFFERDATAPROC, BufferData)                                         \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                   \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                               \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                         \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                               \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)               \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                       \
  X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                       \
  X(PFNGLDRAWARRAYSPROC, DrawArrays)                                         \
  X(PFNGLDRAWARRAYSINSTANCEDPROC, DrawArraysInstanced)                       \
  X(PFNGLGENTEXTURESPROC, GenTextures)                                       \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                 \
  X(PFNGLBINDTEXTUREPROC, BindTexture)                                       \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                   \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                         \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                   \
  X(PFNGLPIXELSTOREIPROC, PixelStorei)                                       \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                               \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                         \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                               \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)               \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                 \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                             \
  X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                       \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                             \
  X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                       \
  X(PFNGLSCISSORPROC, Scissor)                                               \
  X(PFNGLREADPIXELSPROC, ReadPixels)

// A plain table of pointers that start out null, so no member may be called before LoadFunctions
// has filled it. Copying it copies just the pointers. The owning GL handles store the address of
// the table they were made with and delete through it, so that table must stay in place and
// outlive them.
struct Functions {
// The semicolon belongs to the macro because the list puts no separator between its entries.
#define SNIPNET_GL_MEMBER(type, name) type name = nullptr;
  // The entry for GetError, for example, becomes the member PFNGLGETERRORPROC GetError = nullptr,
  // which is then called as f.GetError().
  SNIPNET_GL_FUNCTIONS(SNIPNET_GL_MEMBER)
#undef SNIPNET_GL_MEMBER
};

// Which shading-language dialect the context speaks.
enum class Dialect { Es300, Core330 };

// The platform's lookup of an entry point of the current context by name
// (SDL_GL_GetProcAddress on the desktop).
using ProcAddress = void* (*)(const char* name);

// Loads every entry point through `lookup`; throws std::runtime_error naming
// the first missing one.
Functions LoadFunctions(ProcAddress lookup);

// The first line of every shader for the dialect.
const char* VersionLine(Dialect d);

}  // namespace snipnet::gl
