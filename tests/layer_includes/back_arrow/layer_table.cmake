# Four layers, each above the ones it links; the network's source reaches up
# into the swipe, a layer it does not link.
snipnet_layer_row(snipnet_engine FILES platform/*)
snipnet_layer_row(snipnet_themes FILES themes/* LINK snipnet_engine)
snipnet_layer_row(snipnet_playfield FILES playfield/* LINK snipnet_engine LINK_PRIVATE snipnet_themes)
snipnet_layer_row(snipnet_cutting FILES cutting/* LINK_PRIVATE snipnet_playfield)
