#include "app/platform/engine_executor.hpp"

namespace quillmere {

EngineExecutor::EngineExecutor(int maxThreads, QObject* parent) : QObject(parent) {
    pool_.setMaxThreadCount(maxThreads);
}

EngineExecutor::~EngineExecutor() { pool_.waitForDone(); }

}  // namespace quillmere
