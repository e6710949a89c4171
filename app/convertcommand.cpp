/*
 * Loads the script from IN and then saves it to OUT, stopping at the first failure with a message
 * that names the side it happened on.
 */
#include "app/convertcommand.h"

#include "app/commandline.h"
#include "core/io/terminaltext.h"
#include "core/model/scriptloader.h"

namespace rollvane {

int RunConvertCommand(const QString& in, const QString& out) {
    // Read and check the whole input before OUT is touched.
    Script script;
    if (const Result read = LoadScript(in, script); !read) {
        PrintFailure(SourceName(in), read.error());
        return 1;
    }
    if (const Result written = SaveScript(out, script); !written) {
        // "-" is spelled out as standard output, since a bare dash would tell the user little.
        PrintFailure(out == StandardStreamName ? CommandLine::tr("standard output") : out,
                     written.error());
        return 1;
    }
    return 0;
}

} // namespace rollvane
