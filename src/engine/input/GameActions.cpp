#include "GameActions.h"

#include "Language.h"

// clang-format off
const GameActionRow GameActions[GameActionCount] = {
    // word            name on the screen, translated where shown        where            read as  rebind shot
    {"walk-up",        Language::trLater("Andar para cima"),             IN_RUN,          HELD,    true,  {0.f, 0.f}},
    {"walk-down",      Language::trLater("Andar para baixo"),            IN_RUN,          HELD,    true,  {0.f, 0.f}},
    {"walk-left",      Language::trLater("Andar para a esquerda"),       IN_RUN,          HELD,    true,  {0.f, 0.f}},
    {"walk-right",     Language::trLater("Andar para a direita"),        IN_RUN,          HELD,    true,  {0.f, 0.f}},
    {"shoot-up",       Language::trLater("Atirar para cima"),            IN_RUN,          HELD,    true,  {0.f, -1.f}},
    {"shoot-down",     Language::trLater("Atirar para baixo"),           IN_RUN,          HELD,    true,  {0.f, 1.f}},
    {"shoot-right",    Language::trLater("Atirar para a direita"),       IN_RUN,          HELD,    true,  {1.f, 0.f}},
    {"shoot-left",     Language::trLater("Atirar para a esquerda"),      IN_RUN,          HELD,    true,  {-1.f, 0.f}},
    {"drink-health",   Language::trLater("Beber a poção de vida"),       IN_RUN,          HELD,    true,  {0.f, 0.f}},
    {"drink-damage",   Language::trLater("Beber a poção de dano"),       IN_RUN,          HELD,    true,  {0.f, 0.f}},
    {"drink-defense",  Language::trLater("Beber a poção de defesa"),     IN_RUN,          HELD,    true,  {0.f, 0.f}},
    {"drink-speed",    Language::trLater("Beber a poção de velocidade"), IN_RUN,          HELD,    true,  {0.f, 0.f}},
    {"pause",          Language::trLater("Pausar"),                      IN_RUN,          PRESSED, true,  {0.f, 0.f}},
    {"restart",        Language::trLater("Voltar ao menu"),              IN_RUN,          HELD,    true,  {0.f, 0.f}},
    {"mute",           Language::trLater("Ligar e desligar o som"),      IN_EVERY_SCREEN, PRESSED, true,  {0.f, 0.f}},
    {"menu-previous",  Language::trLater("Classe anterior"),             IN_MENU,         PRESSED, false, {0.f, 0.f}},
    {"menu-next",      Language::trLater("Próxima classe"),              IN_MENU,         PRESSED, false, {0.f, 0.f}},
    {"menu-start",     Language::trLater("Começar"),                     IN_MENU,         PRESSED, false, {0.f, 0.f}},
    {"watch-best-run", Language::trLater("Ver o recorde"),               IN_MENU,         PRESSED, false, {0.f, 0.f}},
    {"fullscreen",     Language::trLater("Tela cheia"),                  IN_EVERY_SCREEN, PRESSED, false, {0.f, 0.f}},
    {"scale-up",       Language::trLater("Aumentar a janela"),           IN_EVERY_SCREEN, PRESSED, false, {0.f, 0.f}},
    {"scale-down",     Language::trLater("Diminuir a janela"),           IN_EVERY_SCREEN, PRESSED, false, {0.f, 0.f}},
    {"replay-pause",   Language::trLater("Pausar a gravação"),           IN_PLAYBACK,     PRESSED, false, {0.f, 0.f}},
    {"replay-fast",    Language::trLater("Acelerar a gravação"),         IN_PLAYBACK,     HELD,    false, {0.f, 0.f}},
    {"replay-leave",   Language::trLater("Sair da gravação"),            IN_PLAYBACK,     PRESSED, false, {0.f, 0.f}},
    {"open-options",   Language::trLater("Abrir as opções"),             IN_MENU,         PRESSED, false, {0.f, 0.f}},
    {"menu-up",        Language::trLater("Linha de cima"),               IN_MENU,         PRESSED, false, {0.f, 0.f}},
    {"menu-down",      Language::trLater("Linha de baixo"),              IN_MENU,         PRESSED, false, {0.f, 0.f}},
    {"menu-back",      Language::trLater("Voltar"),                      IN_MENU,         PRESSED, false, {0.f, 0.f}},
};
// clang-format on
