# The outside libraries the engine wraps. Only GLM and fmt are public: they may appear in headers.
target_link_libraries(zorv_engine
    PUBLIC glm::glm fmt::fmt
    PRIVATE nlohmann_json::nlohmann_json SDL2::SDL2 Freetype::Freetype CURL::libcurl
            PkgConfig::OPENAL PkgConfig::BULLET PkgConfig::GLESV2 PkgConfig::EGL zorv_recast)
target_compile_definitions(zorv_engine PUBLIC GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
