#include "GameActions.h"

// clang-format off
const GameActionRow GameActions[GameActionCount] = {
    // word            name on the screen            where            read as  rebind shot
    {"walk-up",        "Andar para cima",            IN_RUN,          HELD,    true,  {0.f, 0.f}},
    {"walk-down",      "Andar para baixo",           IN_RUN,          HELD,    true,  {0.f, 0.f}},
    {"walk-left",      "Andar para a esquerda",      IN_RUN,          HELD,    true,  {0.f, 0.f}},
    {"walk-right",     "Andar para a direita",       IN_RUN,          HELD,    true,  {0.f, 0.f}},
    {"shoot-up",       "Atirar para cima",           IN_RUN,          HELD,    true,  {0.f, -1.f}},
    {"shoot-down",     "Atirar para baixo",          IN_RUN,          HELD,    true,  {0.f, 1.f}},
    {"shoot-right",    "Atirar para a direita",      IN_RUN,          HELD,    true,  {1.f, 0.f}},
    {"shoot-left",     "Atirar para a esquerda",     IN_RUN,          HELD,    true,  {-1.f, 0.f}},
    {"drink-health",   "Beber a pocao de vida",      IN_RUN,          HELD,    true,  {0.f, 0.f}},
    {"drink-damage",   "Beber a pocao de dano",      IN_RUN,          HELD,    true,  {0.f, 0.f}},
    {"drink-defense",  "Beber a pocao de defesa",    IN_RUN,          HELD,    true,  {0.f, 0.f}},
    {"drink-speed",    "Beber a pocao de velocidade",IN_RUN,          HELD,    true,  {0.f, 0.f}},
    {"pause",          "Pausar",                     IN_RUN,          PRESSED, true,  {0.f, 0.f}},
    {"restart",        "Voltar ao menu",             IN_RUN,          HELD,    true,  {0.f, 0.f}},
    {"mute",           "Ligar e desligar o som",     IN_EVERY_SCREEN, PRESSED, true,  {0.f, 0.f}},
    {"menu-previous",  "Classe anterior",            IN_MENU,         PRESSED, false, {0.f, 0.f}},
    {"menu-next",      "Proxima classe",             IN_MENU,         PRESSED, false, {0.f, 0.f}},
    {"menu-start",     "Comecar",                    IN_MENU,         PRESSED, false, {0.f, 0.f}},
    {"watch-best-run", "Ver o recorde",              IN_MENU,         PRESSED, false, {0.f, 0.f}},
    {"fullscreen",     "Tela cheia",                 IN_EVERY_SCREEN, PRESSED, false, {0.f, 0.f}},
    {"scale-up",       "Aumentar a janela",          IN_EVERY_SCREEN, PRESSED, false, {0.f, 0.f}},
    {"scale-down",     "Diminuir a janela",          IN_EVERY_SCREEN, PRESSED, false, {0.f, 0.f}},
    {"replay-pause",   "Pausar a gravacao",          IN_PLAYBACK,     PRESSED, false, {0.f, 0.f}},
    {"replay-fast",    "Acelerar a gravacao",        IN_PLAYBACK,     HELD,    false, {0.f, 0.f}},
    {"replay-leave",   "Sair da gravacao",           IN_PLAYBACK,     PRESSED, false, {0.f, 0.f}},
    {"open-options",   "Abrir as opcoes",            IN_MENU,         PRESSED, false, {0.f, 0.f}},
    {"menu-up",        "Linha de cima",              IN_MENU,         PRESSED, false, {0.f, 0.f}},
    {"menu-down",      "Linha de baixo",             IN_MENU,         PRESSED, false, {0.f, 0.f}},
    {"menu-back",      "Voltar",                     IN_MENU,         PRESSED, false, {0.f, 0.f}},
};
// clang-format on
