#pragma once

namespace engine {
class Log;
}

namespace Ostrel::Common {

// Where helpers called without an engine at hand report (a static call made
// while its scene component is missing): standard error, plus any sink a
// test adds. Lives for the whole process.
engine::Log& UnboundLog();

} // namespace Ostrel::Common
