/*
 * Builds one GL program from a shader pass: both stages are compiled, linked, and then each active
 * uniform is asked for by index and sorted into a sampler unit, an engine value's location or a
 * material property slot. Later code can therefore set uniforms by stored location or unit without
 * asking GL for names. Failure travels back as a zero id or a null pointer with the GL log in the
 * error string. A GL context must be current throughout, and a successful build leaves the new
 * program in use.
 */
#include "engine/render/gles/gl_program.h"

#include "engine/render/render_pipeline.h"

namespace engine::gles {
namespace {

// On success the caller owns the returned shader and must delete it; on failure it is already
// deleted, and the log names the stage.
GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // GL may report a log length of 0, so the buffer holds at least one zero byte. Appending
        // through c_str() stops at GL's terminator and leaves the padding out of the message.
        std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage: " + log.c_str();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool IsSampler(GLenum type) {
    return type == GL_SAMPLER_2D;
}

}  // namespace

GlProgram::~GlProgram() {
    // Programs live and die with their renderer, while its context is current.
    if (id != 0) {
        glDeleteProgram(id);
    }
}

namespace {

// Links the two stages (given back to GL either way); the program's id, or 0 with the linker's log.
GLuint Link(GLuint vertex, GLuint fragment, std::string& error) {
    const GLuint id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    glLinkProgram(id);
    // Deleting a shader that is still attached only flags it; GL frees it once the program goes.
    // That is why this can come before the link status is read.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(id, length, nullptr, log.data());
        error = std::string("link: ") + log.c_str();
        glDeleteProgram(id);
        return 0;
    }
    return id;
}

// A material property's slot, named and placed; the caller adds what its kind needs.
UniformSlot& AddPropertySlot(GlProgram& program, const std::string& name, GLint location, GLenum type) {
    // The reference points into a growing vector, so it holds only until the next slot is added.
    // Callers fill it at once and don't keep it.
    UniformSlot& slot = program.properties.emplace_back();
    slot.name = name;
    slot.propertyId = PropertyToId(name);
    slot.location = location;
    slot.type = type;
    return slot;
}

// A texture of the program: the text's and the sprite's have their own units, any other is a
// material property.
void BindSampler(GlProgram& program, const ShaderSource& shader, const std::string& name, GLint location,
                 GLenum type, int unit) {
    // glUniform1i writes to the program in use, so BindUniforms must have called glUseProgram
    // first. The unit is set here once and stays with the program.
    glUniform1i(location, unit);
    if (name == "uGlyphAtlas") {
        program.glyphAtlasUnit = unit;
        return;
    }
    if (name == "uTexture") {
        program.textureUnit = unit;
        return;
    }
    // Unlike the two names above, this one doesn't return: it records its unit and also becomes an
    // ordinary property slot, so a material can supply the texture.
    if (name == "_MainTex") {
        program.mainTexUnit = unit;
    }
    UniformSlot& slot = AddPropertySlot(program, name, location, type);
    slot.unit = unit;
    if (const ShaderPropertyDefault* fallback = shader.FindProperty(name)) {
        slot.blackTexture = fallback->blackTexture;
    }
}

// Whether the uniform is one the renderer sets itself (camera, light, fog, sky, time); keeps its
// location when it is.
bool BindEngineValue(GlProgram& program, const std::string& name, GLint location) {
    const std::pair<const char*, GLint*> engineValues[] = {
        {"uViewProj", &program.viewProj},
        {"uModel", &program.model},
        {"uNormalMatrix", &program.normalMatrix},
        {"uBones", &program.bones},
        {"uCameraPos", &program.cameraPos},
        {"uLightDir", &program.lightDir},
        {"uLightColor", &program.lightColor},
        {"uAmbientSky", &program.ambientSky},
        {"uAmbientGround", &program.ambientGround},
        {"uFogColor", &program.fogColor},
        {"uFogParams", &program.fogParams},
        {"uSkyCorners", &program.skyCorners},
        {"uSkyTop", &program.skyTop},
        {"uSkyHorizon", &program.skyHorizon},
        {"uSkyBottom", &program.skyBottom},
        {"uTargetSize", &program.targetSize},
        {"_Time", &program.time},
        {"_MainTex_TexelSize", &program.mainTexelSize},
        {"uOverlayColor", &program.overlayColor},
    };
    // Comparing a std::string with the table's pointer compares characters, not addresses. Names
    // that match nothing are left to the caller, which makes them properties.
    for (const auto& [engineName, slot] : engineValues) {
        if (name == engineName) {
            *slot = location;
            return true;
        }
    }
    return false;
}

// Every active uniform: texture units in order, the renderer's own values, and material properties
// with the shader's defaults.
void BindUniforms(GlProgram& program, const ShaderSource& shader) {
    glUseProgram(program.id);
    GLint uniformCount = 0;
    glGetProgramiv(program.id, GL_ACTIVE_UNIFORMS, &uniformCount);
    int nextUnit = 0;
    for (GLint i = 0; i < uniformCount; ++i) {
        char nameBuffer[256];
        GLsizei nameLength = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program.id, static_cast<GLuint>(i), sizeof(nameBuffer), &nameLength, &size, &type,
                           nameBuffer);
        std::string name(nameBuffer, static_cast<size_t>(nameLength));
        // GL lists an array under its first element, so "uBones[0]" (9 characters) is cut to
        // "uBones" (6) to match the engine table and the shader's property names.
        if (name.size() > 3 && name.ends_with("[0]")) {
            name.resize(name.size() - 3);
        }
        const GLint location = glGetUniformLocation(program.id, name.c_str());
        // Members of uniform blocks are active but have no location of their own; they report -1
        // and are passed over.
        if (location < 0) {
            continue;
        }
        if (IsSampler(type)) {
            // Only samplers advance the counter, so units have no gaps: three samplers get 0, 1
            // and 2 in GL's listing order, whatever other uniforms lie between them.
            BindSampler(program, shader, name, location, type, nextUnit++);
            continue;
        }
        if (BindEngineValue(program, name, location)) {
            continue;
        }
        UniformSlot& slot = AddPropertySlot(program, name, location, type);
        // GL gives the array length here, and 1 for a uniform that is not an array.
        slot.count = size;
        if (const ShaderPropertyDefault* fallback = shader.FindProperty(name)) {
            slot.fallback = fallback->value;
        }
    }
}

}  // namespace

std::unique_ptr<GlProgram> BuildProgram(const ShaderSource& shader, int passIndex,
                                        const std::vector<std::string>& keywords, std::string& error) {
    // The index is not checked here, so it must be a valid position in the shader's passes.
    const ShaderPass& pass = shader.passes[static_cast<size_t>(passIndex)];
    const GLuint vertex =
        Compile(GL_VERTEX_SHADER, ShaderLibrary::StageSource(shader, pass, false, keywords), error);
    if (vertex == 0) {
        return nullptr;
    }
    const GLuint fragment =
        Compile(GL_FRAGMENT_SHADER, ShaderLibrary::StageSource(shader, pass, true, keywords), error);
    if (fragment == 0) {
        // Link is never reached on this path, so the finished vertex shader has to be released
        // here.
        glDeleteShader(vertex);
        return nullptr;
    }
    auto program = std::make_unique<GlProgram>();
    program->state = pass.state;
    // Link consumes both shaders even when it fails. The id is then 0, which makes the destructor
    // skip glDeleteProgram.
    program->id = Link(vertex, fragment, error);
    if (program->id == 0) {
        return nullptr;
    }
    BindUniforms(*program, shader);
    return program;
}

}  // namespace engine::gles
