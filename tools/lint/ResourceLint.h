// ResourceLint: the linter's checks of the files the screens and effects load beside the game
// objects: particle lists, frame atlases, the loading lists and the localization file.
#pragma once

namespace zl {

class LintContext;

/// Every particle list of the pack: its numbers, emitter type and embedded or named texture.
void lintParticleLists(LintContext& context);
/// Every frame atlas of the pack: the frames' rectangles and the picture the atlas names.
void lintAtlases(LintContext& context);
/// The loading lists (every picture they name exists) and the start-up particle list.
void lintLoadingLists(LintContext& context);
/// The localization files: dictionaries of texts.
void lintLocalization(LintContext& context);

}  // namespace zl
