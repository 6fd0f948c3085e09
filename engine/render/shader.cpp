/*
 * Reads shader text into ShaderSource records, keeps them by name and builds the GLSL ES text for
 * one stage of a pass. LoadFile reads a file, Parse feeds it line by line to a ShaderReader, and
 * Register stores the result only if all of it parsed. The library is one process-wide map that
 * starts with the built-in shaders, so registering a shader under a built-in's name replaces it.
 * Find hands out pointers to the map's own records, and StageSource joins a shader's common code
 * with the code of one pass.
 */
#include "engine/render/shader.h"

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <unordered_map>

#include "engine/core/file_read.h"
#include "engine/render/builtin_shaders.h"

namespace engine {
namespace {

// Lets the map be searched with a string_view without building a std::string first.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct Library {
    std::unordered_map<std::string, std::unique_ptr<ShaderSource>, StringHash, std::equal_to<>> shaders;
    Library() {
        for (ShaderSource& source : BuiltinShaders()) {
            // The key is copied out first because the next line moves the whole source, name
            // included, into its record.
            std::string name = source.name;
            shaders.emplace(std::move(name), std::make_unique<ShaderSource>(std::move(source)));
        }
    }
};

Library& GetLibrary() {
    static Library library;
    return library;
}

// Returns a view into the same characters, so the text must outlive it. Carriage returns count as
// blanks, which lets directives and properties in files with CRLF line ends parse normally.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// Splits at the first '='. "_Tint = 1 0.5 0 1" becomes a Vector, "_Speed = 2" a Float, and "_Mask
// = black" a Texture. On failure out may already hold the name, so the caller should drop it.
bool ParseProperty(std::string_view line, ShaderPropertyDefault& out, std::string& error) {
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        error = "expected 'name = value'";
        return false;
    }
    out.name = std::string(Trim(line.substr(0, equals)));
    const std::string value(Trim(line.substr(equals + 1)));
    if (out.name.empty()) {
        error = "the property has no name";
        return false;
    }
    if (value == "white" || value == "black") {
        out.type = PropertyType::Texture;
        out.blackTexture = value == "black";
        return true;
    }
    std::istringstream numbers(value);
    float parsed[4] = {0, 0, 0, 0};
    int count = 0;
    float number = 0.0f;
    // Stops at the fourth number, leaving a fifth in the stream for the check below to find.
    while (count < 4 && numbers >> number) {
        parsed[count++] = number;
    }
    std::string rest;
    // Refuses three cases: a count other than 1 or 4 ("1 2 3"), text left after four numbers ("1 2
    // 3 4 5"), and a read that failed before the end of the text ("1 abc").
    if ((count != 1 && count != 4) || (numbers >> rest) || (!numbers.eof() && numbers.fail())) {
        error = "the value of '" + out.name + "' must be 1 or 4 numbers, white or black";
        return false;
    }
    out.type = count == 1 ? PropertyType::Float : PropertyType::Vector;
    // A Float keeps its number in x, and the other three stay 0.
    out.value = Vector4(parsed[0], parsed[1], parsed[2], parsed[3]);
    return true;
}

// Sets the one state the directive names. An unknown argument returns false and leaves state as it
// was; the words are matched exactly, in lower case.
bool ParseState(std::string_view directive, std::string_view argument, PassState& state) {
    if (directive == "blend") {
        if (argument == "off")
            state.blend = BlendMode::Off;
        else if (argument == "alpha")
            state.blend = BlendMode::Alpha;
        else if (argument == "premultiplied")
            state.blend = BlendMode::Premultiplied;
        else if (argument == "additive")
            state.blend = BlendMode::Additive;
        else
            return false;
        return true;
    }
    if (directive == "cull") {
        if (argument == "back")
            state.cull = CullMode::Back;
        else if (argument == "front")
            state.cull = CullMode::Front;
        else if (argument == "off")
            state.cull = CullMode::Off;
        else
            return false;
        return true;
    }
    if (directive == "ztest" || directive == "zwrite") {
        if (argument != "on" && argument != "off") {
            return false;
        }
        (directive == "ztest" ? state.depthTest : state.depthWrite) = argument == "on";
        return true;
    }
    return false;
}

// One triangle that covers the screen, built from gl_VertexID alone, so it needs no vertex data.
// Vertices 0, 1 and 2 give corners (0,0), (2,0) and (0,2), which land at (-1,-1), (3,-1) and
// (-1,3). The parts outside are clipped, and vUV runs from 0 to 1 across the visible area.
constexpr std::string_view FullScreenVertex = R"(
out vec2 vUV;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

}  // namespace

// The first match wins when a name is listed twice, as the parser does not merge duplicates. The
// pointer leads into properties, so it ends when that list is replaced.
const ShaderPropertyDefault* ShaderSource::FindProperty(std::string_view propertyName) const {
    for (const ShaderPropertyDefault& property : properties) {
        if (property.name == propertyName) {
            return &property;
        }
    }
    return nullptr;
}

// A new name starts at version 1, and each replacement adds one to the version it replaces, so a
// holder of the pointer can tell that the contents changed. Pointers to the record survive a
// replacement, but those to its passes or strings do not.
void ShaderLibrary::Register(ShaderSource source) {
    auto& shaders = GetLibrary().shaders;
    auto found = shaders.find(source.name);
    if (found == shaders.end()) {
        source.version = 1;
        std::string name = source.name;
        shaders.emplace(std::move(name), std::make_unique<ShaderSource>(std::move(source)));
        return;
    }
    // Replace in place so pointers held by materials and backends stay valid.
    source.version = found->second->version + 1;
    *found->second = std::move(source);
}

const ShaderSource* ShaderLibrary::Find(std::string_view name) {
    auto& shaders = GetLibrary().shaders;
    auto found = shaders.find(name);
    return found == shaders.end() ? nullptr : found->second.get();
}

namespace {

// Reads a shader file line by line into its sections: properties, common code and the passes.
class ShaderReader {
public:
    explicit ShaderReader(ShaderSource& out) : out(out) {}

    // One line of the file; the problem when it is not a sound line.
    std::optional<std::string> Read(std::string_view line) {
        const std::string_view trimmed = Trim(line);
        // An '@' as the first visible character makes a directive in any section, shader code
        // included.
        if (!trimmed.empty() && trimmed.front() == '@') {
            return Directive(trimmed);
        }
        return Code(line, trimmed);
    }

private:
    enum class Section { None, Properties, Common, Vertex, Fragment };

    // "@properties", "@common", "@pass NAME", "@vertex", "@fragment" and a pass's states.
    std::optional<std::string> Directive(std::string_view trimmed) {
        const size_t space = trimmed.find_first_of(" \t");
        // Drops the '@' and ends at the first blank: "@blend alpha" gives directive "blend" and
        // argument "alpha", while "@common" gives an empty argument.
        const std::string_view directive =
            trimmed.substr(1, space == std::string_view::npos ? trimmed.size() - 1 : space - 1);
        const std::string_view argument =
            space == std::string_view::npos ? std::string_view{} : Trim(trimmed.substr(space));
        if (directive == "properties") {
            section = Section::Properties;
        } else if (directive == "common") {
            section = Section::Common;
        } else if (directive == "pass") {
            out.passes.push_back(ShaderPass{std::string(argument), {}, {}, {}});
            // push_back may move the passes, so pass is pointed at the new last one straight away.
            pass = &out.passes.back();
            // Code is refused until @vertex or @fragment says which stage it belongs to.
            section = Section::None;
        } else if (directive == "vertex" || directive == "fragment") {
            // A shader with a single pass can leave out @pass; its first stage section creates an
            // unnamed pass, and later sections join it.
            if (pass == nullptr) {
                out.passes.push_back(ShaderPass{});
                pass = &out.passes.back();
            }
            section = directive == "vertex" ? Section::Vertex : Section::Fragment;
        } else if (directive == "blend" || directive == "cull" || directive == "ztest" ||
                   directive == "zwrite") {
            // State lines need a pass to write to. They leave the current section alone, so code
            // after one continues where it was.
            if (pass == nullptr) {
                return std::string(trimmed.substr(0, space)) + " must follow @pass";
            }
            if (!ParseState(directive, argument, pass->state)) {
                return "unknown value '" + std::string(argument) + "' for @" + std::string(directive);
            }
        } else {
            return "unknown section @" + std::string(directive);
        }
        return std::nullopt;
    }

    // A line of the current section.
    std::optional<std::string> Code(std::string_view line, std::string_view trimmed) {
        switch (section) {
            case Section::None:
                if (!trimmed.empty() && !trimmed.starts_with("//")) {
                    return "code outside a section; start it with @common, @vertex or @fragment";
                }
                break;
            case Section::Properties: {
                // Only whole-line comments are skipped here; a "//" after a value makes that
                // property fail to parse.
                if (trimmed.empty() || trimmed.starts_with("//")) {
                    break;
                }
                ShaderPropertyDefault property;
                std::string problem;
                if (!ParseProperty(trimmed, property, problem)) {
                    return problem;
                }
                out.properties.push_back(std::move(property));
                break;
            }
            case Section::Common:
                // The untrimmed line is stored, with the newline that Parse cut off put back, so
                // the code keeps its indentation and line breaks.
                out.common.append(line).push_back('\n');
                break;
            case Section::Vertex:
                pass->vertex.append(line).push_back('\n');
                break;
            case Section::Fragment:
                pass->fragment.append(line).push_back('\n');
                break;
        }
        return std::nullopt;
    }

    ShaderSource& out;
    Section section = Section::None;
    ShaderPass* pass = nullptr;  // the last of out.passes
};

}  // namespace

bool ShaderLibrary::Parse(std::string_view text, const std::string& name, ShaderSource& out,
                          std::string& error) {
    // Starts from an empty record, so nothing from an earlier use of out remains. After a failure
    // out holds whatever was read up to that point.
    out = ShaderSource{};
    out.name = name;
    ShaderReader reader(out);
    int lineNumber = 0;
    auto fail = [&](const std::string& problem) {
        error = "shader '" + name + "' line " + std::to_string(lineNumber) + ": " + problem;
        return false;
    };
    size_t start = 0;
    // The <= lets empty text count as one blank line. After the last line start becomes size + 1,
    // which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (const std::optional<std::string> problem = reader.Read(line)) {
            return fail(*problem);
        }
    }
    if (out.passes.empty()) {
        return fail("the shader has no pass (no @fragment section)");
    }
    for (size_t i = 0; i < out.passes.size(); ++i) {
        // A vertex stage has a built-in fallback but a fragment stage has none, so a pass with
        // only @vertex code stops here. Passes are numbered from 0 in the message.
        if (Trim(out.passes[i].fragment).empty()) {
            error = "shader '" + name + "': pass " + std::to_string(i) + " has no @fragment code";
            return false;
        }
    }
    return true;
}

bool ShaderLibrary::LoadFile(const std::string& path, std::string& error, const std::string& shaderName) {
    std::string why;
    const std::optional<std::string> read = ReadRegularFile(path, 16u << 20, why);
    if (!read) {
        error = "cannot read the shader file '" + path + "': " + why;
        return false;
    }
    std::stringstream buffer(*read);
    std::string name = shaderName;
    // Without a given name, the file name up to its first dot is used: "fx/water.v2.shader"
    // becomes "water". A path with no slash works too, because npos + 1 is 0.
    if (name.empty()) {
        name = path.substr(path.find_last_of('/') + 1);
        name = name.substr(0, name.find('.'));
    }
    ShaderSource source;
    // Parsing goes into a local record, so a broken file leaves the registered shader of that name
    // untouched.
    if (!Parse(buffer.str(), name, source, error)) {
        error = path + ": " + error;
        return false;
    }
    Register(std::move(source));
    return true;
}

std::string ShaderLibrary::StageSource(const ShaderSource& shader, const ShaderPass& pass, bool fragment,
                                       const std::vector<std::string>& keywords) {
    // GLSL ES requires #version on the first line, so it goes ahead of the defines. Keywords come
    // before the common code so that its #ifdef tests see them; a keyword FOG becomes "#define FOG
    // 1".
    std::string source = "#version 300 es\n";
    for (const std::string& keyword : keywords) {
        source += "#define " + keyword + " 1\n";
    }
    // Fragment shaders in GLSL ES have no default float precision, so one is set here. fragColor
    // is declared here too, so shader code writes to it without declaring it again.
    source += fragment ? "#define FRAGMENT 1\nprecision highp float;\nprecision highp int;\n"
                         "layout(location = 0) out vec4 fragColor;\n"
                       : "#define VERTEX 1\nprecision highp float;\n";
    source += shader.common;
    if (fragment) {
        source += pass.fragment;
    } else if (Trim(pass.vertex).empty()) {
        // A pass with no vertex code gets the full-screen triangle, whose fragment code can read
        // vUV by declaring it as an input.
        source += FullScreenVertex;
    } else {
        source += pass.vertex;
    }
    return source;
}

}  // namespace engine
